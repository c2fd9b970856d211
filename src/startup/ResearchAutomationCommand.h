#pragma once
// The debug menu's research item a script may use until the menu has its window:
// "research-view" opens the older research window without a tome (as the menu does),
// "research-view TOME" with that tome, and "research-view TOME:ITEM:POINTS" with that tome
// playing its progress show (POINTS research points flying into ITEM).
#include <string>

namespace Di {
class SceneContextRunner;
}

namespace Pebblefen::Startup {

bool RunResearchViewCommand(Di::SceneContextRunner& contexts, const std::string& argument, std::string& error);

}  // namespace Pebblefen::Startup
