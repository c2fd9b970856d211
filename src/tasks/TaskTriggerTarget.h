#pragma once
// A scene component hooked to one task: told when the task is enabled, asked to put its end
// state back at load for a completed task, and run when the task completes. The completion waits
// for each trigger in turn; a trigger that fails throws out of OnTaskCompleted, which ends the
// completion before anything is consumed or recorded.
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
};

}  // namespace Pebblefen::Tasks
