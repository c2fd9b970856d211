/*
 * Start builds two endless yoyo tweens, one for each scale axis, and registers both with the
 * animation manager. Each axis takes its target from the scale found at that moment, so an element
 * that is not evenly scaled keeps its proportions.
 */
#include "framework/ui/AnimateScaleUpDown.h"

#include "framework/ui/AnimationManager.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"

namespace Pebblefen::Framework::Ui {

void AnimateScaleUpDown::Start() {
    if (!CanAnimate()) return;
    auto* object = Owner();
    auto ref = object->SelfRef();
    const Engine::Vec2 scale = object->GetTransform().localScale;
    // A full pulse is one way out and one way back: a LoopDuration of 1 gives 0.5 s of growing and
    // 0.5 s of shrinking.
    const double half = LoopDuration * 0.5;
    // The member pointer picks the axis, so each tween writes its own component and leaves the
    // other alone. A scale of 2 with the default amount goes to 2.2 and back; a scale of 0 stays
    // 0.
    auto axis = [&](float Engine::Vec2::*member) {
        return Tweens()
            .To([ref, member] { return ref ? ref->GetTransform().localScale.*member : 1.0f; },
                [ref, member](float v) {
                    if (ref) ref->GetTransform().localScale.*member = v;
                },
                scale.*member * ScaleAmount, half, *object)
            .SetLoops(-1, Engine::LoopType::Yoyo);
    };
    Register(axis(&Engine::Vec2::x));
    Register(axis(&Engine::Vec2::y));
}

PF_INJECTABLE_COMPONENT(
    AnimateScaleUpDown, "AnimateScaleUpDown",
    .Field("ScaleAmount", &AnimateScaleUpDown::ScaleAmount).Field("LoopDuration", &AnimateScaleUpDown::LoopDuration));

}  // namespace Pebblefen::Framework::Ui
