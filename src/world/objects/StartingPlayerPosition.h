#pragma once
// Where the fox stands on an island it has never been placed on, and where a position reset
// takes it: this object's position.
#include "platform/engine/Component.h"

namespace Pebblefen::World {

class StartingPlayerPosition : public Engine::Component {};

}  // namespace Pebblefen::World
