#pragma once
// The content address of a sprite the game data names by its atlas folder: "Portraits/Diveva_Sad"
// is frame "Diveva_Sad" of the atlas "Atlas/Portraits". Addresses that name their atlas already
// ("Atlas/Icons/Coins") and empty names stay as they are.
#include <string>

namespace Pebblefen::Tasks {

inline std::string SpriteAddress(const std::string& name) {
    if (name.empty() || name.rfind("Atlas/", 0) == 0) return name;
    return "Atlas/" + name;
}

}  // namespace Pebblefen::Tasks
