/*
 * Plays a change of scenery when a task completes, with some objects going and others appearing
 * between two dialogs. CompletionSequence awaits the steps in order, and both animation steps
 * share one pattern: focus the camera, sparkle, then start one object after another with short
 * waits. OnCompleteOnStart bypasses all of this and sets the active states directly.
 */
#include "tasks/ModifyObjectTaskTrigger.h"

#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "rewards/EffectPools.h"
#include "tasks/TaskTriggerServices.h"

namespace Pebblefen::Tasks {

PF_INJECTABLE_COMPONENT(ModifyObjectTaskTrigger, "ModifyObjectTaskTrigger",
                        .Field<bool>("FocusShowObjects", &ModifyObjectTaskTrigger::FocusShowObjects)
                            .Field<bool>("FocusHideObjects", &ModifyObjectTaskTrigger::FocusHideObjects)
                            .Field<bool>("ControlZoom", &ModifyObjectTaskTrigger::ControlZoom)
                            .Field<float>("ShowObjectsZoomLevel", &ModifyObjectTaskTrigger::ShowObjectsZoomLevel)
                            .Field<float>("HideObjectsZoomLevel", &ModifyObjectTaskTrigger::HideObjectsZoomLevel)
                            .Field<std::string>("PreCompletionDialog", &ModifyObjectTaskTrigger::PreCompletionDialog)
                            .Field<std::string>("CompletionDialog", &ModifyObjectTaskTrigger::CompletionDialog)
                            .Field<bool>("FadeInsteadOfScale", &ModifyObjectTaskTrigger::FadeInsteadOfScale)
                            .Field("SparkleShowObjects", &ModifyObjectTaskTrigger::SparkleShowObjects)
                            .Field("SparkleHideObjects", &ModifyObjectTaskTrigger::SparkleHideObjects)
                            .Field("ShowObjects", &ModifyObjectTaskTrigger::ShowObjects)
                            .Field("DisableShowDelay", &ModifyObjectTaskTrigger::DisableShowDelay)
                            .Field("HideObjects", &ModifyObjectTaskTrigger::HideObjects)
                            .Field("DisableHideDelay", &ModifyObjectTaskTrigger::DisableHideDelay));

// Hiding is awaited before showing starts, but the tweens themselves are not awaited, only the
// waits between them. With DisableHideDelay set, the first objects to show can therefore appear
// while the others are still shrinking.
Async::Task<void> ModifyObjectTaskTrigger::CompletionSequence() {
    co_await DialogStep(PreCompletionDialog);
    co_await AnimateHideObjects();
    co_await AnimateShowObjects();
    co_await DialogStep(CompletionDialog);
}

// The effect is optional: without services or a particle pool nothing plays and the sequence goes
// on.
void ModifyObjectTaskTrigger::Sparkle(Engine::Vec2 at) {
    if (auto pool = Services() ? Services()->cleanupParticles : nullptr) Rewards::EffectPools::PlayInWorld(*pool, at);
}

Async::Task<void> ModifyObjectTaskTrigger::AnimateHideObjects() {
    const bool any = !HideObjects.empty();
    const Engine::Vec2 at = GetAvgPos(HideObjects);
    // An empty list skips the camera step, the sparkle and the closing wait, so its unused average
    // position does no harm. The focus is awaited first, which holds back the sparkle and the
    // first object until that step returns.
    if (FocusHideObjects && any) co_await CameraFocusStep(at, "HideObjects", HideObjectsZoomLevel);
    if (any && SparkleHideObjects) Sparkle(at);
    auto tweener = Services() ? Services()->tweener : nullptr;
    // A copy: the list may change while the sequence waits.
    const auto objects = HideObjects;
    for (const auto& ref : objects) {
        if (Engine::GameObject* object = ref.Get()) {
            if (FadeInsteadOfScale) {
                AnimateFade(*object, 0, TweenSeconds, DelayFade);
            } else if (tweener) {
                Engine::Ref<Engine::GameObject> target = ref;
                // The object stays active while it shrinks and is switched off only at the end, or
                // the animation would not be seen. The callback holds a Ref and looks it up again,
                // since the object may be gone by then.
                tweener->ScaleLocal(*object, {0, 0}, TweenSeconds)
                    .SetEase(Engine::Ease::InElastic)
                    .OnComplete([target] {
                        if (auto* o = target.Get()) o->SetActive(false);
                    });
            } else {
                // Without a tweener the end state is applied at once, so the object is hidden all
                // the same.
                object->GetTransform().localScale = {0, 0};
                object->SetActive(false);
            }
        }
        // The wait comes after each entry, even one whose object is missing. Three entries take
        // three StepSeconds and then one AfterListSeconds; with DisableHideDelay there is no wait
        // at all and the animations start together.
        if (!DisableHideDelay) co_await Wait(StepSeconds);
    }
    if (any && !DisableHideDelay) co_await Wait(AfterListSeconds);
}

Async::Task<void> ModifyObjectTaskTrigger::AnimateShowObjects() {
    const bool any = !ShowObjects.empty();
    const Engine::Vec2 at = GetAvgPos(ShowObjects);
    if (FocusShowObjects && any) co_await CameraFocusStep(at, "ShowObjects", ShowObjectsZoomLevel);
    if (any && SparkleShowObjects) Sparkle(at);
    auto tweener = Services() ? Services()->tweener : nullptr;
    const auto objects = ShowObjects;
    for (const auto& ref : objects) {
        if (Engine::GameObject* object = ref.Get()) {
            // The object is activated before its animation starts, the reverse of hiding, where it
            // is switched off last.
            object->SetActive(true);
            if (FadeInsteadOfScale) {
                AnimateFade(*object, 1, TweenSeconds, DelayFade);
            } else if (tweener) {
                // The scale drops to zero with no wait after the activation, so the object grows
                // from nothing instead of first appearing at full size. It ends at a scale of 1 by
                // 1, whatever it had before.
                object->GetTransform().localScale = {0, 0};
                tweener->ScaleLocal(*object, {1, 1}, TweenSeconds).SetEase(Engine::Ease::InBounce);
            } else {
                object->GetTransform().localScale = {1, 1};
            }
        }
        if (!DisableShowDelay) co_await Wait(StepSeconds);
    }
    if (any && !DisableShowDelay) co_await Wait(AfterListSeconds);
}

// Sets the end state without dialogs, camera, effects or waits. Objects to show are handled first,
// so one named in both lists ends up inactive. A missing object is logged and skipped and the rest
// still change, while the animated steps pass over it silently.
void ModifyObjectTaskTrigger::OnCompleteOnStart(const TaskData&) {
    for (const auto& ref : ShowObjects) {
        if (auto* object = ref.Get())
            object->SetActive(true);
        else
            Engine::Log::Error(ScenePath() + ": an object to show is missing; it is skipped");
    }
    for (const auto& ref : HideObjects) {
        if (auto* object = ref.Get())
            object->SetActive(false);
        else
            Engine::Log::Error(ScenePath() + ": an object to hide is missing; it is skipped");
    }
}

}  // namespace Pebblefen::Tasks
