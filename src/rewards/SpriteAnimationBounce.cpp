/*
 * Schedules a whole bounce up front as a chain of delayed scale tweens, each starting when the one
 * before it ends. Animate computes the delays itself and registers the tweens with the animation
 * manager, when there is one, so that a later call can cancel them.
 */
#include "rewards/SpriteAnimationBounce.h"

#include "framework/ui/AnimationManager.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"

namespace Pebblefen::Rewards {

PF_INJECTABLE_COMPONENT(SpriteAnimationBounce, "SpriteAnimationBounce",
                        .Field("echoes", &SpriteAnimationBounce::echoes)
                            .Field("duration", &SpriteAnimationBounce::duration)
                            .Field("squashVal", &SpriteAnimationBounce::squashVal)
                            .Field("decay", &SpriteAnimationBounce::decay)
                            .Field("delay", &SpriteAnimationBounce::delay));

void SpriteAnimationBounce::Construct(std::shared_ptr<Engine::Tweener> tweener,
                                      Di::Optional<Framework::Ui::AnimationManager> animations) {
    tweener_ = std::move(tweener);
    animations_ = std::move(animations);
}

float SpriteAnimationBounce::Animate(float scaling) {
    auto* object = Owner();
    // With no object or tweener nothing is scheduled and the plain delay is answered.
    if (!object || !tweener_) return delay;
    if (animations_) animations_->Cancel(this);
    float t = duration, d = delay, q = squashVal;
    auto add = [&](Engine::Vec2 to, float length, float after) {
        auto tween = tweener_->ScaleLocal(*object, to, length).SetEase(Engine::Ease::InOutCubic).SetDelay(after);
        if (animations_) animations_->AddAnimation(this, tween);
    };
    // With the default fields and scaling 1, round one goes to 1.1 at 0 s and 0.909 at 0.15 s;
    // round two goes to 1.07 at 0.3 s and about 0.935 at 0.405 s. The settle starts at 0.51 s,
    // which is the result.
    for (int i = 0; i < echoes; ++i) {
        add({q * scaling, q * scaling}, t, d);
        add({scaling / q, scaling / q}, t, d + t);
        // The delay must advance by two tweens of the old length, and t is shortened first.
        const float previous = t;
        t = t * decay;
        d = d + 2 * previous;
        q = decay * (q - 1) + 1;
    }
    add({scaling, scaling}, t, d);
    return d;
}

}  // namespace Pebblefen::Rewards
