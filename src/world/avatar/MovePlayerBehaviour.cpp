/*
 * Forwards a scene's teleport to the fox, if there is one.
 */
#include "world/avatar/MovePlayerBehaviour.h"

#include "platform/di/InjectorRegistry.h"
#include "world/avatar/FoxController.h"

namespace Pebblefen::World {

PF_INJECTABLE_COMPONENT(MovePlayerBehaviour, "MovePlayerBehaviour",
                        .Field("MovePosition", &MovePlayerBehaviour::MovePosition)
                            .Field("FlipDirection", &MovePlayerBehaviour::FlipDirection));

void MovePlayerBehaviour::Construct(Di::Optional<FoxController> foxController) {
    foxController_ = std::move(foxController);
}

void MovePlayerBehaviour::Invoke() {
    if (!foxController_) return;
    foxController_->ForceMove(MovePosition);
    // The turn applies at once, possibly before the fade-out has ended, and lasts until the fox
    // next moves, since Step leaves facing alone while it stands.
    if (FlipDirection) foxController_->FlipDirection();
}

}  // namespace Pebblefen::World
