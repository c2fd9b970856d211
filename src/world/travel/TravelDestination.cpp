/*
 * Registers TravelDestination under its name, with no fields to fill.
 */
#include "world/travel/TravelDestination.h"

#include "platform/engine/ComponentRegistry.h"

namespace Pebblefen::World {

PF_COMPONENT(TravelDestination, "TravelDestination");

}  // namespace Pebblefen::World
