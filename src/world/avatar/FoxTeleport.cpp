#include "world/avatar/FoxTeleport.h"

#include "world/avatar/FoxController.h"

namespace Pebblefen::World {

void FoxTeleport::TeleportTo(Engine::Vec2 position) {
    if (player_) player_->ForceMove(position);
}

}  // namespace Pebblefen::World
