#pragma once
// A task trigger that hides some objects and then shows others when its task completes: each
// hidden object shrinks away (an elastic pull to nothing) or fades out, one after another, then
// each shown one is switched on and pops up to full size (bouncing from nothing to (1, 1), not
// to its authored scale) or fades in. Either list may start with a camera move onto it and a
// "CleanupParticle" sparkle over it; the dialogs before and after come from the base. At load
// after the task was completed the shown objects are simply on and the hidden ones off; a
// missing entry is logged with the trigger's path and skipped.
#include <vector>

#include "platform/engine/Ref.h"
#include "tasks/BaseTaskTrigger.h"

namespace Pebblefen::Tasks {

class ModifyObjectTaskTrigger : public BaseTaskTrigger {
public:
    static constexpr double TweenSeconds = 1.0;
    static constexpr double DelayFade = 0.1;         // the fade's own start delay
    static constexpr double StepSeconds = 0.1;       // between one object and the next
    static constexpr double AfterListSeconds = 1.0;  // after the last one

    // ---- Scene values ----
    bool SparkleShowObjects = false;
    bool SparkleHideObjects = false;
    std::vector<Engine::Ref<Engine::GameObject>> ShowObjects;
    bool DisableShowDelay = false;
    std::vector<Engine::Ref<Engine::GameObject>> HideObjects;
    bool DisableHideDelay = false;

    void OnCompleteOnStart(const TaskData& task) override;

    // The two halves of the completion; each ends after its list's waits.
    Async::Task<void> AnimateHideObjects();
    Async::Task<void> AnimateShowObjects();

protected:
    Async::Task<void> CompletionSequence() override;

private:
    void Sparkle(Engine::Vec2 at);
};

}  // namespace Pebblefen::Tasks
