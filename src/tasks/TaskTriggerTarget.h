#pragma once
// A scene component hooked to one task: told when the task is enabled, asked to put its end
// state back at load for a completed task, and run when the task completes. The completion waits
// for each trigger in turn; a trigger that fails throws out of OnTaskCompleted, which ends the
// completion before anything is consumed or recorded. Triggers built on BaseTaskTrigger never
// throw: their OnTaskCompleted ends once IsCompleted is set, a failed sequence included.
#include "platform/async/Task.h"
#include "platform/engine/Component.h"

namespace Pebblefen::Tasks {

class TaskData;

class TaskTriggerTarget : public Engine::Component {
public:
    virtual void OnTaskActivated(const TaskData&) {}
    virtual void OnCompleteOnStart(const TaskData&) {}
    // Ends when the trigger's sequence has ended; throws when it failed.
    virtual Async::Task<void> OnTaskCompleted(const TaskData& task) = 0;
    // Reserved for the end of the task's timelines; no trigger does anything with it.
    virtual void OnAnimationCompleted() {}
    // The effect started by the last completion has finished. A trigger whose completion is the
    // whole of OnTaskCompleted's chain reports true.
    virtual bool IsCompleted() const { return true; }
};

}  // namespace Pebblefen::Tasks
