#pragma once
// A script's way to the older island list, which no button of the game opens any more:
// "travel-list" shows it with the rows the travel map would get (the same islands, flags and
// order).
#include <string>

namespace Di {
class SceneContextRunner;
}

namespace Pebblefen::Startup {

bool RunTravelListCommand(Di::SceneContextRunner& contexts, std::string& error);

}  // namespace Pebblefen::Startup
