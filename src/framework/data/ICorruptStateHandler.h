#pragma once
// Told by a save manager when its record (of the Fatal policy) can be read from no local copy.
// The game's handler notes the file and restarts into the boot chain, which recovers it from
// the cloud. Must not throw.
#include <filesystem>
#include <string_view>

namespace Pebblefen::Framework::Data {

class ICorruptStateHandler {
public:
    virtual ~ICorruptStateHandler() = default;
    // stateType: the record type's full name ("Pebblefen.Data.PlayerState").
    virtual void OnUnreadable(std::string_view stateType, const std::filesystem::path& filePath) = 0;
};

}  // namespace Pebblefen::Framework::Data
