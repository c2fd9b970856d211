/*
 * Brings the pieces of a bridge to their local origin with no rotation, either by tween or at
 * once; both ways end in the same pose.
 */
#include "world/zones/BridgeRepair.h"

#include "platform/di/InjectorRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"

namespace Pebblefen::World {

PF_INJECTABLE_COMPONENT(BridgeRepair, "BridgeRepair", .Field("pieces", &BridgeRepair::pieces));

void BridgeRepair::Construct(std::shared_ptr<Engine::Tweener> tweener) { tweener_ = std::move(tweener); }

// Returns while the tweens still run. Without a tweener the pieces are placed at once.
void BridgeRepair::Repair() {
    if (!tweener_) {
        RepairNoAnimation();
        return;
    }
    for (auto& ref : pieces)
        if (auto* piece = ref.Get()) {
            tweener_->MoveLocal(*piece, {0, 0}, RepairSeconds).SetEase(Engine::Ease::InOutBounce);
            tweener_->RotateLocal(*piece, 0, RepairSeconds).SetEase(Engine::Ease::InOutBounce);
        }
}

void BridgeRepair::RepairNoAnimation() {
    for (auto& ref : pieces)
        if (auto* piece = ref.Get()) {
            auto& t = piece->GetTransform();
            // The origin is relative to the parent, so pieces that belong in different places need
            // different parents.
            t.localPosition = {0, 0};
            t.localRotation = 0;
        }
}

}  // namespace Pebblefen::World
