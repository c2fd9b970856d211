#pragma once
// One asset the boot chain preloads into the asset registry before the preload scene starts: a
// single asset by address, or every asset of a label, read as a registered asset kind. The
// start-up lists what the installers and services read from the registry without waiting; the
// boot chain issues them all at once.
#include <string_view>

namespace Pebblefen::Framework::Ui {

struct BootPreload {
    std::string_view key;  // an address, or a label
    bool label = false;
    std::string_view kind;  // the registered asset kind
};

}  // namespace Pebblefen::Framework::Ui
