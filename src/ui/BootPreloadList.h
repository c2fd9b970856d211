#pragma once
// What the boot preloads into the asset registry before the preload scene starts, in the order
// the loads are issued: single assets by address, and labels whose every asset is preloaded.
// Later scenes and their installers read these from the registry without waiting.
#include <string_view>
#include <vector>

namespace Pebblefen {

struct BootPreload {
    std::string_view key;   // an address, or a label
    bool label = false;
    std::string_view kind;  // the registered asset kind
};

const std::vector<BootPreload>& BootPreloadList();

}  // namespace Pebblefen
