#pragma once
// The backend a player gets with no set-up: a local server and its clients, in-process, keeping
// their state in the "backend" folder of the app's files folder (accounts.json and session.json,
// both owner-only) and reading their settings from "backend/config.json" there.
//
// The program builds one and lends its parts to the app-wide container (game code reaches the
// backend only through these, never through this class):
//   IBackendInfo (the project id), IAuthentication (sign-in), IFunctions (callable functions), ICallableRegistry (where features
//   register the functions they serve), PlayGamesPlatform (the platform sign-in stand-in),
//   IStorage (cloud files with their metadata, kept under "backend/storage" and
//   "backend/storage-metadata").
#include <filesystem>
#include <memory>
#include <string>

#include "platform/backend/BackendConfig.h"
#include "platform/backend/IBackendInfo.h"

namespace Async {
class Scheduler;
}
namespace Engine {
class AppFiles;
class IClock;
}  // namespace Engine

namespace Backend {

class IAuthentication;
class IFunctions;
class IStorage;
class ICallableRegistry;
class LocalAuthentication;
class LocalFunctions;
class LocalServer;
class LocalStorage;
class PlayGamesDirectory;
class PlayGamesPlatform;

class LocalBackend final : public IBackendInfo {
public:
    static constexpr const char* FolderName = "backend";

    // State and settings under `files`' files folder; the environment as BackendConfig reads it.
    LocalBackend(const Engine::AppFiles& files, Async::Scheduler& scheduler, const Engine::IClock& clock,
                 const BackendConfig::EnvLookup& env = {});
    // State in `folder`, with the given settings (tests).
    LocalBackend(const std::filesystem::path& folder, Async::Scheduler& scheduler, const Engine::IClock& clock,
                 BackendConfig config);
    ~LocalBackend() override;
    LocalBackend(const LocalBackend&) = delete;
    LocalBackend& operator=(const LocalBackend&) = delete;

    IAuthentication& Auth();
    IFunctions& Functions();
    IStorage& Storage();
    ICallableRegistry& Callables();
    PlayGamesPlatform& PlayGames();
    LocalServer& Server();
    LocalAuthentication& Client();
    // The server side of the cloud files (Publish puts shared files as the operators would).
    LocalStorage& StorageServer();
    // The platform side of the Play Games stand-in (issues server auth codes).
    PlayGamesDirectory& Directory();

    // The settings in force; tests change outcomes here.
    BackendConfig& Config() { return config_; }
    const std::string& ProjectId() const override { return config_.projectId; }
    const std::filesystem::path& Folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    BackendConfig config_;
    std::unique_ptr<PlayGamesDirectory> directory_;
    std::unique_ptr<LocalServer> server_;
    std::unique_ptr<LocalAuthentication> auth_;
    std::unique_ptr<LocalFunctions> functions_;
    std::unique_ptr<LocalStorage> storage_;
    std::unique_ptr<PlayGamesPlatform> playGames_;
};

}  // namespace Backend
