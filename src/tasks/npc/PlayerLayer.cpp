/*
 * Registers PlayerLayer under its own name, with its sorting layer and order as fields.
 */
#include "tasks/npc/PlayerLayer.h"

#include "platform/engine/ComponentRegistry.h"

namespace Pebblefen::Tasks {

PF_COMPONENT(
    PlayerLayer, "PlayerLayer",
    .Field("SortingLayerName", &PlayerLayer::SortingLayerName).Field("OrderInLayer", &PlayerLayer::OrderInLayer));

}  // namespace Pebblefen::Tasks
