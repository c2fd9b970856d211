#include "platform/backend/LocalBackend.h"

#include "platform/backend/DocumentServer.h"
#include "platform/backend/EmailLinkService.h"
#include "platform/backend/GameServiceDirectory.h"
#include "platform/backend/GameServicePlatform.h"
#include "platform/backend/LocalAuthentication.h"
#include "platform/backend/LocalDocuments.h"
#include "platform/backend/LocalFunctions.h"
#include "platform/backend/LocalServer.h"
#include "platform/backend/LocalStorage.h"
#include "platform/base/Log.h"
#include "platform/engine/AppFiles.h"

namespace Backend {

LocalBackend::LocalBackend(const Engine::AppFiles& files, Async::Scheduler& scheduler, const Engine::IClock& clock,
                           const BackendConfig::EnvLookup& env, const std::filesystem::path& serverFolder)
    : LocalBackend(files.Resolve(FolderName), ServerFolder::Choose(files.PersistentDataPath(), serverFolder, env),
                   scheduler, clock, BackendConfig::Load(files.Resolve(FolderName) / BackendConfig::FileName, env),
                   env) {}

LocalBackend::LocalBackend(const std::filesystem::path& folder, Async::Scheduler& scheduler,
                           const Engine::IClock& clock, BackendConfig config)
    : LocalBackend(folder, ServerFolder(folder), scheduler, clock, std::move(config)) {}

LocalBackend::LocalBackend(const std::filesystem::path& clientFolder, ServerFolder serverFolder,
                           Async::Scheduler& scheduler, const Engine::IClock& clock, BackendConfig config,
                           const BackendConfig::EnvLookup& env)
    : folder_(clientFolder),
      serverFolder_(std::move(serverFolder)),
      config_(std::move(config)),
      directory_(std::make_unique<GameServiceDirectory>()),
      server_(std::make_unique<LocalServer>(serverFolder_.Path(), *directory_, clock,
                                            config_.customTokenLifetimeSeconds, config_.idTokenLifetimeSeconds,
                                            &skipped_)),
      auth_(std::make_unique<LocalAuthentication>(*server_, scheduler, clock, config_,
                                                  folder_ / LocalAuthentication::SessionFileName, &skipped_)),
      functions_(std::make_unique<LocalFunctions>(*server_, *auth_, scheduler, config_)),
      storage_(std::make_unique<LocalStorage>(serverFolder_.Path(), *server_, *auth_, scheduler, config_, clock,
                                              SupportIdentity(serverFolder_.Path(), env), &skipped_)),
      documentServer_(std::make_unique<DocumentServer>(serverFolder_.Path(), *server_, clock,
                                                       SupportIdentity(serverFolder_.Path(), env), &skipped_)),
      documents_(std::make_unique<LocalDocuments>(*documentServer_, *auth_, scheduler, config_)),
      gameService_(std::make_unique<GameServicePlatform>(scheduler, *directory_, config_)),
      emailLinks_(std::make_unique<EmailLinkService>(*server_, serverFolder_.Path(), clock)) {
    // A deleted account takes its cloud files and documents with it.
    server_->OnAccountRemoved([this](const std::string& uid) {
        storage_->RemoveUserData(uid);
        documentServer_->RemoveUserDocuments(uid);
    });
    if (serverFolder_.Path() != folder_) Engine::Log::Info("[Backend] Server folder: " + serverFolder_.Path().string());
}

LocalBackend::~LocalBackend() = default;

IAuthentication& LocalBackend::Auth() { return *auth_; }
IFunctions& LocalBackend::Functions() { return *functions_; }
IStorage& LocalBackend::Storage() { return *storage_; }
IDocumentDatabase& LocalBackend::Documents() { return *documents_; }
DocumentServer& LocalBackend::DocumentsServer() { return *documentServer_; }
LocalStorage& LocalBackend::StorageServer() { return *storage_; }
ICallableRegistry& LocalBackend::Callables() { return server_->Callables(); }
GameServicePlatform& LocalBackend::GameService() { return *gameService_; }
LocalServer& LocalBackend::Server() { return *server_; }
LocalAuthentication& LocalBackend::Client() { return *auth_; }
GameServiceDirectory& LocalBackend::Directory() { return *directory_; }
EmailLinkService& LocalBackend::EmailLinks() { return *emailLinks_; }

}  // namespace Backend
