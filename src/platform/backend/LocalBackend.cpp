#include "platform/backend/LocalBackend.h"

#include "platform/backend/LocalAuthentication.h"
#include "platform/backend/LocalFunctions.h"
#include "platform/backend/LocalServer.h"
#include "platform/backend/LocalStorage.h"
#include "platform/backend/PlayGamesDirectory.h"
#include "platform/backend/PlayGamesPlatform.h"
#include "platform/engine/AppFiles.h"

namespace Backend {

LocalBackend::LocalBackend(const Engine::AppFiles& files, Async::Scheduler& scheduler, const Engine::IClock& clock,
                           const BackendConfig::EnvLookup& env)
    : LocalBackend(files.Resolve(FolderName), scheduler, clock,
                   BackendConfig::Load(files.Resolve(FolderName) / BackendConfig::FileName, env)) {}

LocalBackend::LocalBackend(const std::filesystem::path& folder, Async::Scheduler& scheduler, const Engine::IClock& clock,
                           BackendConfig config)
    : folder_(folder),
      config_(std::move(config)),
      directory_(std::make_unique<PlayGamesDirectory>()),
      server_(std::make_unique<LocalServer>(folder_, *directory_, clock, config_.customTokenLifetimeSeconds)),
      auth_(std::make_unique<LocalAuthentication>(*server_, scheduler, config_, folder_ / LocalAuthentication::SessionFileName)),
      functions_(std::make_unique<LocalFunctions>(*server_, *auth_, scheduler, config_)),
      storage_(std::make_unique<LocalStorage>(folder_, *server_, *auth_, scheduler, config_, clock)),
      playGames_(std::make_unique<PlayGamesPlatform>(scheduler, *directory_, config_)) {}

LocalBackend::~LocalBackend() = default;

IAuthentication& LocalBackend::Auth() { return *auth_; }
IFunctions& LocalBackend::Functions() { return *functions_; }
IStorage& LocalBackend::Storage() { return *storage_; }
LocalStorage& LocalBackend::StorageServer() { return *storage_; }
ICallableRegistry& LocalBackend::Callables() { return server_->Callables(); }
PlayGamesPlatform& LocalBackend::PlayGames() { return *playGames_; }
LocalServer& LocalBackend::Server() { return *server_; }
LocalAuthentication& LocalBackend::Client() { return *auth_; }
PlayGamesDirectory& LocalBackend::Directory() { return *directory_; }

}  // namespace Backend
