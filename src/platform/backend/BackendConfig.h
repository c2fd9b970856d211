#pragma once
// How the local backend behaves: the project id it reports, and outcomes that a tester or a test
// sets to see the game cope with a slow or failing backend. Nothing here is needed to play: with
// no file every operation answers at once and succeeds.
//
// Read from "backend/config.json" in the app's files folder (never from the content or the
// repository); a missing file gives the defaults. Example:
//
//   { "projectId": "pebblefen-local",
//     "operations": { "reload": { "delaySeconds": 8 },
//                     "signInAnonymously": { "failure": "offline", "code": 19 } },
//     "playGames": { "signInStatus": 2, "serverAuthCode": false, "playerId": "g-1" },
//     "functions": { "getCollectionHistory": { "failure": "offline", "code": 14, "times": 1 } } }
//
// "functions" fails the calls of one callable function by name, after the "call" operation's own
// wait: the first "times" calls of a run (0, the default: every call), so a retry can be seen to
// succeed.
//
// The environment variable PEBBLEFEN_BACKEND_PROJECT_ID overrides the project id. Tests change
// the loaded values directly (LocalBackend::Config()); changes apply from the next operation.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Backend {

// Names of the operations whose outcome can be set.
namespace Operations {
inline constexpr const char* Reload = "reload";
inline constexpr const char* SignInAnonymously = "signInAnonymously";
inline constexpr const char* SignInWithCredential = "signInWithCredential";
inline constexpr const char* SignInWithCustomToken = "signInWithCustomToken";
inline constexpr const char* Link = "link";
inline constexpr const char* Unlink = "unlink";
inline constexpr const char* Delete = "delete";
inline constexpr const char* Reauthenticate = "reauthenticate";
inline constexpr const char* Call = "call";
inline constexpr const char* Download = "download";
inline constexpr const char* Upload = "upload";
inline constexpr const char* GetMetadata = "metadata";
inline constexpr const char* DownloadUrl = "downloadUrl";
inline constexpr const char* DeleteObject = "deleteObject";
inline constexpr const char* List = "list";
inline constexpr const char* GetIdToken = "getIdToken";
inline constexpr const char* GetDocument = "getDocument";
inline constexpr const char* QueryDocuments = "queryDocuments";
inline constexpr const char* SetDocument = "setDocument";
inline constexpr const char* UpdateDocument = "updateDocument";
inline constexpr const char* DeleteDocument = "deleteDocument";
}  // namespace Operations

struct OperationBehaviour {
    double delaySeconds = 0.0;  // game seconds before the operation reaches the server
    std::string failure;        // non-empty: the operation fails with this message after the delay
    int code = -1;              // the failure's error code; -1: the operation's usual network code
};

// The outcome of the calls of one callable function.
struct FunctionBehaviour {
    std::string failure;  // non-empty: the calls fail with this message
    int code = -1;        // the failure's error code; -1: Unavailable
    int times = 0;        // how many calls of a run fail; 0: every one
};

// The platform sign-in stand-in's outcomes.
struct GameServiceBehaviour {
    double initDelaySeconds = 0.0;
    std::string initFailure;  // non-empty: online-services initialisation fails with it
    double signInDelaySeconds = 0.0;
    int signInStatus = 0;        // 0 success, 1 internal error, 2 cancelled; other values pass through
    bool serverAuthCode = true;  // false: server-side access answers without a code
    std::string playerId = "local-player";
    std::string displayName = "Player";
    std::string email;
};

struct BackendConfig {
    using EnvLookup = std::function<const char*(const char*)>;

    static constexpr const char* FileName = "config.json";
    static constexpr const char* ProjectIdVariable = "PEBBLEFEN_BACKEND_PROJECT_ID";
    static constexpr const char* DefaultProjectId = "pebblefen-local";

    std::string projectId = DefaultProjectId;
    double customTokenLifetimeSeconds = 3600.0;
    // How long an ID token proves its account (the client gets a new one five minutes before).
    double idTokenLifetimeSeconds = 3600.0;
    std::map<std::string, OperationBehaviour, std::less<>> operations;
    std::map<std::string, FunctionBehaviour, std::less<>> functions;
    GameServiceBehaviour playGames;

    // The behaviour of one operation (the default, immediate success, when none is set).
    const OperationBehaviour& Operation(std::string_view name) const;

    // Throws std::runtime_error naming the file and the field for a malformed document.
    static BackendConfig Parse(std::string_view json, std::string_view fileName);
    // A missing file gives the defaults; a malformed one logs an error and gives the defaults.
    // The environment is applied last in both cases.
    static BackendConfig Load(const std::filesystem::path& file, const EnvLookup& env = {});
};

}  // namespace Backend
