#pragma once
// A building's view in the world: the building it shows (set in the scene) and an id of its own,
// new for every view made.
#include <string>

#include "platform/engine/Component.h"

namespace Pebblefen::World {

class BuildingView : public Engine::Component {
public:
    BuildingView();

    std::string BuildingId;
    // 36 characters, hyphenated.
    const std::string Id;
};

}  // namespace Pebblefen::World
