#pragma once
// Marks the object of one slimed area: the object also carries the area's outline (Polyline) and
// the debris that covers it (DebrisGroup). Switched off, the area leaves no slime.
#include "platform/engine/Component.h"

namespace Pebblefen::World {

class CorruptionZone : public Engine::Component {};

}  // namespace Pebblefen::World
