/*
 * Passes tweens to the animation manager with this component as their key, so that one Cancel call
 * reaches them all.
 */
#include "framework/ui/ManagedAnimation.h"

#include "framework/ui/AnimationManager.h"
#include "platform/tween/Tweener.h"

namespace Pebblefen::Framework::Ui {

void ManagedAnimation::Construct(std::shared_ptr<AnimationManager> animationManager,
                                 std::shared_ptr<Engine::Tweener> tweener) {
    animationManager_ = std::move(animationManager);
    tweener_ = std::move(tweener);
}

void ManagedAnimation::Register(const Engine::Tween& tween) {
    // Without a manager the tween goes unrecorded and CancelAll can't stop it; CanAnimate tells
    // beforehand.
    if (animationManager_) animationManager_->AddAnimation(this, tween);
}

void ManagedAnimation::CancelAll() {
    if (animationManager_) animationManager_->Cancel(this);
}

}  // namespace Pebblefen::Framework::Ui
