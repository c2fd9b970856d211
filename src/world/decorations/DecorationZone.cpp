/*
 * Looks up the Tilemap on its own object at start and disables it, doing nothing when either is
 * absent.
 */
#include "world/decorations/DecorationZone.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Tilemap.h"

namespace Pebblefen::World {

PF_COMPONENT(DecorationZone, "DecorationZone");

void DecorationZone::Start() {
    if (auto* map = Owner() ? Owner()->GetComponent<Engine::Tilemap>() : nullptr) map->SetEnabled(false);
}

}  // namespace Pebblefen::World
