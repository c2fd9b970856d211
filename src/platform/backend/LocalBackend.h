#pragma once
// The backend a player gets with no set-up: a local server and its clients, in-process. The
// device's own state is kept in the "backend" folder of the app's files folder (session.json,
// owner-only) with the settings read from "backend/config.json" there; the server's state
// (accounts.json, owner-only, and the cloud files under "storage/") in the server folder, which
// is that same "backend" folder unless one is named (ServerFolder.h), so that two data folders
// can share one server and one account.
//
// The program builds one and lends its parts to the app-wide container (game code reaches the
// backend only through these, never through this class):
//   IBackendInfo (the project id), IAuthentication (sign-in), IFunctions (callable functions), ICallableRegistry (where features
//   register the functions they serve), GameServicePlatform (the platform sign-in stand-in),
//   IStorage (cloud files with their metadata, kept under "storage" and "storage-metadata" in the
//   server folder), IDocumentDatabase (the
//   documents, in "documents.sqlite3" there), ServerFolder (for the server-side stand-ins that
//   keep files of their own: remote config, analytics).
#include <filesystem>
#include <memory>
#include <string>

#include "platform/backend/BackendConfig.h"
#include "platform/backend/IBackendInfo.h"
#include "platform/backend/ServerFolder.h"
#include "platform/backend/StoredBody.h"

namespace Async {
class Scheduler;
}
namespace Engine {
class AppFiles;
class IClock;
}  // namespace Engine

namespace Backend {

class DocumentServer;
class EmailLinkService;
class IAuthentication;
class IDocumentDatabase;
class IFunctions;
class IStorage;
class ICallableRegistry;
class LocalAuthentication;
class LocalDocuments;
class LocalFunctions;
class LocalServer;
class LocalStorage;
class GameServiceDirectory;
class GameServicePlatform;

class LocalBackend final : public IBackendInfo {
public:
    static constexpr const char* FolderName = ServerFolder::ClientFolderName;

    // The device's state under `files`' files folder, the server's in the folder
    // ServerFolder::Choose gives for `serverFolder` (empty: the option was not given); the
    // environment as BackendConfig, ServerFolder and SupportIdentity read it.
    LocalBackend(const Engine::AppFiles& files, Async::Scheduler& scheduler, const Engine::IClock& clock,
                 const BackendConfig::EnvLookup& env = {}, const std::filesystem::path& serverFolder = {});
    // The device's and the server's state both in `folder`, with the given settings and no
    // support key from the environment (tests).
    LocalBackend(const std::filesystem::path& folder, Async::Scheduler& scheduler, const Engine::IClock& clock,
                 BackendConfig config);
    // The device's state in `clientFolder`, the server's in `serverFolder` (tests of two devices).
    LocalBackend(const std::filesystem::path& clientFolder, ServerFolder serverFolder, Async::Scheduler& scheduler,
                 const Engine::IClock& clock, BackendConfig config,
                 const BackendConfig::EnvLookup& env = NoEnvironment);
    ~LocalBackend() override;
    LocalBackend(const LocalBackend&) = delete;
    LocalBackend& operator=(const LocalBackend&) = delete;

    IAuthentication& Auth();
    IFunctions& Functions();
    IStorage& Storage();
    IDocumentDatabase& Documents();
    ICallableRegistry& Callables();
    GameServicePlatform& GameService();
    LocalServer& Server();
    LocalAuthentication& Client();
    // The server side of the cloud files (Publish puts shared files as the operators would).
    LocalStorage& StorageServer();
    // The server side of the documents (its Support side is for support tools and tests).
    DocumentServer& DocumentsServer();
    // The platform side of the Play Games stand-in (issues server auth codes).
    GameServiceDirectory& Directory();
    // The e-mail sign-in link functions and their mail drop (EmailLinkService.h).
    EmailLinkService& EmailLinks();

    // Every stored body this backend's parts skipped since it was built (StoredBody.h): the
    // documents, account records, stored sign-in and object metadata that did not read. The
    // ones met while it was built come before the app's error sink listens to the log, so the
    // layer that reports to analytics takes them from here (SetListener replays them).
    SkippedBodies& Skipped() { return skipped_; }

    // The settings in force; tests change outcomes here.
    BackendConfig& Config() { return config_; }
    const std::string& ProjectId() const override { return config_.projectId; }
    // The device's own backend folder.
    const std::filesystem::path& Folder() const { return folder_; }
    const ServerFolder& ServerFiles() const { return serverFolder_; }
    ServerFolder& ServerFiles() { return serverFolder_; }

    static const char* NoEnvironment(const char*) { return nullptr; }

private:
    std::filesystem::path folder_;
    ServerFolder serverFolder_;
    BackendConfig config_;
    SkippedBodies skipped_;
    std::unique_ptr<GameServiceDirectory> directory_;
    std::unique_ptr<LocalServer> server_;
    std::unique_ptr<LocalAuthentication> auth_;
    std::unique_ptr<LocalFunctions> functions_;
    std::unique_ptr<LocalStorage> storage_;
    std::unique_ptr<DocumentServer> documentServer_;
    std::unique_ptr<LocalDocuments> documents_;
    std::unique_ptr<GameServicePlatform> gameService_;
    std::unique_ptr<EmailLinkService> emailLinks_;
};

}  // namespace Backend
