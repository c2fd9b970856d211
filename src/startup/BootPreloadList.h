#pragma once
// What the boot chain preloads into the asset registry before the preload scene starts, in the
// order the loads are issued. Later scenes and their installers (the asset services', the data
// assets', the text tables') read these from the registry without waiting.
#include <vector>

#include "framework/ui/BootPreload.h"

namespace Pebblefen::Startup {

using Framework::Ui::BootPreload;

const std::vector<BootPreload>& BootPreloadList();

}  // namespace Pebblefen::Startup
