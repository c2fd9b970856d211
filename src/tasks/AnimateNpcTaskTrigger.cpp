/*
 * Both hooks go through Fire, so a completion and a load have the same effect, and neither waits
 * for the animation.
 */
#include "tasks/AnimateNpcTaskTrigger.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Animator.h"

namespace Pebblefen::Tasks {

PF_COMPONENT(AnimateNpcTaskTrigger, "AnimateNpcTaskTrigger",
             .Field("TargetAnimator", &AnimateNpcTaskTrigger::TargetAnimator)
                 .Field("Animation", &AnimateNpcTaskTrigger::Animation));

void AnimateNpcTaskTrigger::Fire() {
    // A missing animator or an empty name skips only the animation; the flag below is still set.
    if (auto* animator = TargetAnimator.Get(); animator && !Animation.empty()) animator->SetTrigger(Animation);
    isCompleted_ = true;
}

Async::Task<void> AnimateNpcTaskTrigger::OnTaskCompleted(const TaskData&) {
    Fire();
    co_return;
}

void AnimateNpcTaskTrigger::OnCompleteOnStart(const TaskData&) { Fire(); }

}  // namespace Pebblefen::Tasks
