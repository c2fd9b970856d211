/*
 * Builds one endless yoyo tween over the owner's position and passes it to Register, which puts it
 * under this component. All the work is in Start: it reads the rest position, derives the top from
 * it and leaves the rest to the tween. Both ends are fixed at that moment, so changing HoverHeight
 * later does not move a float that is already running.
 */
#include "framework/ui/AnimateHover.h"

#include "framework/ui/AnimationManager.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"

namespace Pebblefen::Framework::Ui {

void AnimateHover::Start() {
    if (!CanAnimate()) return;
    auto* object = Owner();
    // The tween's functions hold this reference instead of the raw pointer and test it at every
    // call, since a tween may be stepped after its object is gone.
    auto ref = object->SelfRef();
    auto& transform = object->GetTransform();
    // The rest position is where the element stands now; the float goes HoverHeight above it.
    const bool rect = transform.isRect;
    const Engine::Vec2 rest = rect ? transform.anchoredPosition : transform.localPosition;
    // With the default height, an element resting at y = 2.0 floats between 2.0 and 2.1; x is the
    // same at both ends. The setter writes the whole vector, so anything else that moves the
    // element during the float is overwritten.
    const Engine::Vec2 top{rest.x, rest.y + HoverHeight};
    auto tween = Tweens()
                     .To(
                         [ref, rect, rest] {
                             if (!ref) return rest;
                             return rect ? ref->GetTransform().anchoredPosition : ref->GetTransform().localPosition;
                         },
                         [ref, rect](Engine::Vec2 at) {
                             if (!ref) return;
                             (rect ? ref->GetTransform().anchoredPosition : ref->GetTransform().localPosition) = at;
                         },
                         top, HoverInterval, *object)
                     .SetEase(Engine::Ease::InOutSine)
                     .SetLoops(-1, Engine::LoopType::Yoyo);
    Register(tween);
}

PF_INJECTABLE_COMPONENT(
    AnimateHover, "AnimateHover",
    .Field("HoverHeight", &AnimateHover::HoverHeight).Field("HoverInterval", &AnimateHover::HoverInterval));

}  // namespace Pebblefen::Framework::Ui
