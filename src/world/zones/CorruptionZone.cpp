/*
 * Registers the empty marker component under the name "CorruptionZone".
 */
#include "world/zones/CorruptionZone.h"

#include "platform/engine/ComponentRegistry.h"

namespace Pebblefen::World {

PF_COMPONENT(CorruptionZone, "CorruptionZone");

}  // namespace Pebblefen::World
