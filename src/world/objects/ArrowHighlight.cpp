/*
 * Runs one endless tween between OnEnable, which creates it, and OnDisable, which must kill it
 * because it has no end of its own.
 */
#include "world/objects/ArrowHighlight.h"

#include "platform/di/InjectorRegistry.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/Tweener.h"

namespace Pebblefen::World {

PF_INJECTABLE_COMPONENT(ArrowHighlight, "ArrowHighlight",
                        .Field("Direction", &ArrowHighlight::Direction).Field("Magnitude", &ArrowHighlight::Magnitude));

void ArrowHighlight::OnEnable() {
    auto* object = Owner();
    if (!object || !tweener_) return;
    const Engine::Vec2 from = object->GetTransform().localPosition;
    // From (2, 5) with Direction (0, -1) and Magnitude 0.3 the far end is (2, 4.7). Direction is
    // not normalized, so its length scales the swing too.
    const Engine::Vec2 to{from.x + Direction.x * Magnitude, from.y + Direction.y * Magnitude};
    tween_ = tweener_->MoveLocal(*object, to, 1.0).SetEase(Engine::Ease::Linear).SetLoops(-1, Engine::LoopType::Yoyo);
}

void ArrowHighlight::OnDisable() {
    if (tween_.IsActive()) tween_.Kill();
    tween_ = {};
}

}  // namespace Pebblefen::World
