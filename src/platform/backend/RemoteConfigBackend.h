#pragma once
// The remote-config client of the backend stand-in: the app's in-code defaults, the values the
// "server" sends, and which of them are active. One instance serves every caller.
//
// The server is a JSON file in the backend's server folder (ServerFolder.h; by default the data
// folder's "backend/"), so a test or a player can change what the next fetch brings:
//
//   <server folder>/remote-config.json
//   {
//     "values": {"StartingGemBalance": 50, "MovementType": "Tap", "IsSocialEnabled": false},
//     "fetchDelaySeconds": 2.5,     // optional: a slow server (game seconds per fetch)
//     "fetchFails": true,           // optional: the fetch fails after its delay
//     "activateFails": true         // optional: activating fetched values fails
//   }
//
// The three behaviour fields, when present, win over the ones set in code. A missing file is a
// server without values. Values keep the text they have in the file (numbers as written,
// booleans as "true"/"false"); an object or list as a value is an error of the fetch.
//
// A value goes through three stages, as with the real service: SetDefaults gives the app's
// defaults; Fetch brings the server's values, which wait; Activate makes the waiting values the
// active ones. GetValue reads the active server value, else the default, else a static empty
// value. Everything runs on the main thread: the slow fetch waits on the scheduler, not on a
// thread.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "platform/async/Task.h"
#include "platform/backend/ServerFolder.h"
#include "platform/di/Deps.h"

namespace Async {
class Scheduler;
}
namespace Engine {
class AppFiles;
}

namespace Backend {

// A failed fetch or activation, or a value that does not read as the type asked for.
class RemoteConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class RemoteConfigBackend {
public:
    using Deps = Di::Deps<Engine::AppFiles, Async::Scheduler, Di::Optional<ServerFolder>>;

    // Where the server file is without a server folder of its own (under the files folder).
    static constexpr const char* kServerFile = "backend/remote-config.json";
    static constexpr const char* kServerFileName = "remote-config.json";

    // A default as the app hands it over; the client keeps its text form ("true", "30", "0.05").
    using Default = std::variant<bool, std::int64_t, float, double, std::string>;

    enum class Source : std::uint8_t { Static, Default, Remote };

    // A key's current value. The readings convert its text; one that does not fit throws
    // RemoteConfigError naming the key and the text.
    class ConfigValue {
    public:
        ConfigValue() = default;
        ConfigValue(std::string key, std::string text, Source source);

        Source GetSource() const { return source_; }
        const std::string& AsString() const { return text_; }
        // "true", "t", "yes", "y", "on", "1" and "false", "f", "no", "n", "off", "0", "" in any
        // case; anything else throws. A static value is false.
        bool AsBool() const;
        // A whole decimal number ("3", "-1"); "2.5" or "abc" throws. A static value is 0.
        std::int64_t AsLong() const;

    private:
        std::string key_;
        std::string text_;
        Source source_ = Source::Static;
    };

    // The server file in `serverFolder`, else at kServerFile under the files folder.
    RemoteConfigBackend(std::shared_ptr<Engine::AppFiles> files, std::shared_ptr<Async::Scheduler> scheduler,
                        Di::Optional<ServerFolder> serverFolder = {});
    ~RemoteConfigBackend();
    RemoteConfigBackend(const RemoteConfigBackend&) = delete;
    RemoteConfigBackend& operator=(const RemoteConfigBackend&) = delete;

    // ---- The client's operations ----
    // Replaces the defaults.
    Async::Task<void> SetDefaults(std::vector<std::pair<std::string, Default>> defaults);
    // Asks the server for its values, unless a fetch succeeded less than
    // cacheExpirationSeconds (real time) ago; zero always goes to the server. Waits the fetch
    // delay first. Throws RemoteConfigError when the fetch fails, Engine::DataError when the
    // server file is broken; the values waiting for activation then stay as they were.
    Async::Task<void> Fetch(double cacheExpirationSeconds);
    // Makes the fetched values active; false when nothing was waiting. Throws RemoteConfigError
    // when the server says activation fails (nothing changes then).
    Async::Task<bool> Activate();
    ConfigValue GetValue(std::string_view key) const;

    // ---- The server's behaviour, as set in code (the server file may override it) ----
    void SetFetchDelay(double gameSeconds) { fetchDelaySeconds_ = gameSeconds; }
    void SetFetchFails(bool fails) { fetchFails_ = fails; }
    void SetActivateFails(bool fails) { activateFails_ = fails; }
    std::filesystem::path ServerFilePath() const;
    // Writes the server file's values (keeping its behaviour fields): for tests and tools.
    void WriteServerValues(const std::vector<std::pair<std::string, std::string>>& values) const;
    // Sets one value in the server file of `serverFolder` (made when missing), keeping the other
    // values and the behaviour fields: what an operator changes on the server while the game
    // runs. Throws Engine::DataError when the file is not a JSON object.
    static void WriteServerValue(const std::filesystem::path& serverFolder, const std::string& key,
                                 const std::string& text);

    // Fetches the server has answered (successful or not) since the start.
    int FetchCount() const { return fetchCount_; }

private:
    struct ServerState;
    ServerState ReadServer() const;

    std::shared_ptr<Engine::AppFiles> files_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    Di::Optional<ServerFolder> serverFolder_;
    std::unordered_map<std::string, std::string> defaults_;
    std::unordered_map<std::string, std::string> active_;
    std::optional<std::unordered_map<std::string, std::string>> fetched_;  // waiting for activation
    std::optional<double> lastFetchRealTime_;
    std::optional<bool> serverActivateFails_;  // what the server file said at the last fetch
    double fetchDelaySeconds_ = 0.0;
    bool fetchFails_ = false;
    bool activateFails_ = false;
    int fetchCount_ = 0;
};

}  // namespace Backend
