/*
 * Update compares shouldShake with the handle of the waiting sequence each frame, and starts or
 * stops the sequence when they disagree. The sequence only keeps time: after each delay its
 * callback adds a set of rotation tweens, which run on their own. Both kinds are registered under
 * this component, so one cancel ends them together.
 */
#include "framework/ui/AnimateShake.h"

#include "framework/ui/AnimationManager.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"

namespace Pebblefen::Framework::Ui {

void AnimateShake::Update() {
    if (shakeTween_.IsValid() && !shouldShake) StopShake();
    // If StartShake returns early because animation is not possible, the handle stays empty and
    // the next Update tries again.
    if (!shakeTween_.IsValid() && shouldShake) StartShake(-1);
}

void AnimateShake::StartShake(int repeatCount) {
    if (!CanAnimate()) return;
    auto call = Tweens().CreateSequence(*this);
    call.AppendInterval(shakeDelay).AppendCallback([this] { Shake(); });
    // Any negative count loops for ever; 0 and 1 both give one shake, and 3 gives three.
    call.SetLoops(repeatCount < 0 ? -1 : (repeatCount == 0 ? 1 : repeatCount));
    shakeTween_ = call;
    Register(shakeTween_);
}

void AnimateShake::Shake() {
    auto* object = Owner();
    if (!object) return;
    // All the turns are added at once and follow one another through their delays: each StartsAt
    // is the sum of the durations before it, such as 0.15 + 0.09 = 0.24. Change a duration and the
    // later starts must change too.
    for (const Step& step : Steps)
        Register(Tweens()
                     .RotateLocal(*object, step.Degrees, step.Duration)
                     .SetEase(Engine::Ease::Linear)
                     .SetDelay(step.StartsAt));
}

void AnimateShake::StopShake() {
    CancelAll();
    // The empty handle is what lets Update start a new wait when shouldShake is on again.
    shakeTween_ = {};
}

PF_INJECTABLE_COMPONENT(
    AnimateShake, "AnimateShake",
    .Field("shakeDelay", &AnimateShake::shakeDelay).Field("shouldShake", &AnimateShake::shouldShake));

}  // namespace Pebblefen::Framework::Ui
