#pragma once
// The travel commands a script may run until the travel list has its window: "show-travel",
// "explore-island ISLAND" and "visit-island ISLAND", fired on the loaded island's bus with the row
// the list would hand over (an island that is not one of the lands goes as a bare name).
#include <string>

namespace Di {
class SceneContextRunner;
}

namespace Pebblefen::Startup {

bool RunTravelCommand(Di::SceneContextRunner& contexts, const std::string& name, const std::string& argument,
                      std::string& error);

}  // namespace Pebblefen::Startup
