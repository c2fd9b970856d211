#pragma once
// A place on an island where a trip arrives; the trip names it by a tag that its object's name
// contains ("CafeDock").
#include "platform/engine/Component.h"

namespace Pebblefen::World {

class TravelDestination : public Engine::Component {};

}  // namespace Pebblefen::World
