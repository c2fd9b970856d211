#pragma once
// Who may act as support on this server: whoever presents the support key. The key is a setting
// of the server and never built in: either PEBBLEFEN_BACKEND_SUPPORT_KEY in the server process's
// environment, or a key whose SHA-256 is in "support-key.sha256" in the server folder (CreateKey
// makes a random key, writes its hash owner-only and hands the key out once: the server never
// stores the key itself). With neither, nobody is support and every support call is refused.
//
// The file is read at each check, so a key made or removed while a game runs counts at once.
// Keys shorter than MinKeyLength are not accepted.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace Backend {

class SupportIdentity {
public:
    using EnvLookup = std::function<const char*(const char*)>;

    static constexpr const char* Variable = "PEBBLEFEN_BACKEND_SUPPORT_KEY";
    static constexpr const char* FileName = "support-key.sha256";
    static constexpr std::size_t MinKeyLength = 16;

    // Reads the environment variable now (the real environment without `env`).
    explicit SupportIdentity(std::filesystem::path serverFolder, const EnvLookup& env = {});

    // Whether some key would be accepted.
    bool IsSetUp() const;
    // Compared in time that does not depend on where the keys differ.
    bool Accepts(std::string_view key) const;

    // A new random key for the server in `serverFolder` (replacing an earlier one); throws
    // std::system_error when the hash can't be written.
    static std::string CreateKey(const std::filesystem::path& serverFolder);

private:
    std::string StoredHash() const;

    std::filesystem::path file_;
    std::string environmentHash_;  // the variable's key, hashed; empty when unset
};

}  // namespace Backend
