#pragma once
// Where the local backend's server keeps what a real backend keeps on its own machines: the
// accounts and their sessions, the cloud files ("storage/"), the document database, the
// remote-config values, the token signing key and the analytics and crash logs it received.
// What belongs to one device stays in that device's data folder, under "backend/": the signed-in
// session ("session.json"), the backend settings of this device ("config.json") and this
// installation's analytics id.
//
// By default the server folder is that same "backend/" folder of the data folder, where all of
// it has always been, so nothing existing moves. Naming another folder (--server-dir DIR, or the
// environment variable PEBBLEFEN_BACKEND_SERVER_DIR) lets several data folders share one server:
// two devices of one player, each with its own saves, one account (the second device starts
// from a copy of the first one's session file). Processes may use one server folder at once:
// the account records are written under a lock and re-read when another process changed them.
#include <filesystem>
#include <functional>
#include <string_view>

namespace Backend {

class ServerFolder {
public:
    // Reads an environment variable; null when unset. Tests pass their own.
    using EnvLookup = std::function<const char*(const char*)>;

    static constexpr const char* Variable = "PEBBLEFEN_BACKEND_SERVER_DIR";
    // The device's own backend folder inside the data folder (and the default server folder).
    static constexpr const char* ClientFolderName = "backend";

    explicit ServerFolder(std::filesystem::path path) : path_(std::move(path)) {}

    // The folder named by `option` (the command line), else by the environment variable, else
    // the data folder's "backend/". A relative name is taken from the current folder and made
    // absolute here, so it means the same whatever the program does later.
    static ServerFolder Choose(const std::filesystem::path& dataFolder, const std::filesystem::path& option,
                               const EnvLookup& env = {});

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace Backend
