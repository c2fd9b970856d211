/*
 * Registers the marker component so that scene data can name it.
 */
#include "world/objects/StartingPlayerPosition.h"

#include "platform/engine/ComponentRegistry.h"

namespace Pebblefen::World {

PF_COMPONENT(StartingPlayerPosition, "StartingPlayerPosition");

}  // namespace Pebblefen::World
