#pragma once
// The in-code defaults of the remote settings: every key the game reads, the type it is read
// as, and the value it has until (and unless) the server sends one. The table is content,
// "Data/RemoteSettingsDefaults.yaml", read once at start:
//
//   StartingGemBalance: {type: int, default: 30}
//   CloudSaveIntervalMinutes: {type: int, default: "3", stored: string}   # default kept as text
//   PerfMonChance: {type: float, default: 0.05, stored: double}           # ... as a 64-bit float
//   GemCostWelcomeBack: {type: int}                                       # read, but no default
//
// `type` is how the key is read (bool, int, float, string); `stored` is the kind of the
// default value when it differs (bool, int, float, double, string). The order of the file is
// the order the defaults are handed to the remote-config client. A value that does not fit its
// kind, an unknown kind or an unknown field is a DataError naming file, line and field.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/SettingValue.h"
#include "platform/di/Deps.h"

namespace Engine {
class ContentSystem;
class Value;
}  // namespace Engine

namespace Pebblefen::Core {

class RemoteSettingsDefaults {
public:
    using Deps = Di::Deps<Engine::ContentSystem>;

    static constexpr const char* kPath = "Data/RemoteSettingsDefaults.yaml";

    struct Entry {
        std::string key;
        SettingType type = SettingType::String;  // how the key is read
        std::optional<SettingValue> value;       // none: the key is read without a default
    };

    // Reads kPath from the shipped content folder.
    explicit RemoteSettingsDefaults(std::shared_ptr<Engine::ContentSystem> content);
    static RemoteSettingsDefaults Parse(const Engine::Value& doc);
    static RemoteSettingsDefaults LoadFile(const std::filesystem::path& file, const std::string& displayName);

    // Every key of the file, in its order.
    const std::vector<Entry>& Entries() const { return entries_; }
    const Entry* Find(std::string_view key) const;
    // The keys that have a default, in file order.
    std::vector<std::string> Keys() const;

private:
    RemoteSettingsDefaults() = default;
    void Add(Entry entry);

    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace Pebblefen::Core
