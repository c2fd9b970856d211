/*
 * Passes task teleports on to the fox's ForceMove and reports where it stands.
 */
#include "world/avatar/FoxTeleport.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/WorldTransform.h"
#include "world/avatar/FoxController.h"

namespace Pebblefen::World {

void FoxTeleport::TeleportTo(Engine::Vec2 position) {
    if (player_) player_->ForceMove(position);
}

}  // namespace Pebblefen::World

namespace Pebblefen::World {

std::optional<Engine::Vec2> FoxTeleport::PlayerPosition() const {
    // An empty result tells a missing fox from one standing at (0, 0).
    if (!player_ || !player_->Owner()) return std::nullopt;
    return Engine::WorldPositionOf(*player_->Owner());
}

}  // namespace Pebblefen::World
