/*
 * Passes follow and jump requests on to the virtual camera, if one is set.
 */
#include "world/camera/PlayerCamera.h"

#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/VirtualCamera.h"

namespace Pebblefen::World {

PF_INJECTABLE_COMPONENT(PlayerCamera, "PlayerCamera", .Field("virtualCamera", &PlayerCamera::virtualCamera));

void PlayerCamera::Construct(std::shared_ptr<Di::SignalBus> signalBus) { signals_ = std::move(signalBus); }

void PlayerCamera::PanToTarget(Engine::GameObject& objectTransform) {
    if (auto* vc = virtualCamera.Get()) vc->Follow(&objectTransform);
}

void PlayerCamera::ForcePosition(Engine::Vec2 pos) {
    if (auto* vc = virtualCamera.Get()) vc->ForcePosition(pos);
    // Fires even when no virtual camera took the position, so the signal does not prove that a
    // camera moved.
    if (signals_) signals_->Fire(ForcePositionSignal{pos});
}

}  // namespace Pebblefen::World
