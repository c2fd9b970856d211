/*
 * Compares the child markers with the saved set of completed task ids, once, at start. The record
 * is only read here; what changes is each finished marker's button and timeline. Construct has to
 * hand over the record before Start runs, or nothing is restored.
 */
#include "tasks/TaskRestore.h"

#include "data/records/TaskState.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/TimelinePlayer.h"
#include "tasks/TaskMarker.h"
#include "tasks/TaskMarkerButton.h"

namespace Pebblefen::Tasks {

PF_INJECTABLE_COMPONENT(TaskRestore, "TaskRestore");

void TaskRestore::Construct(std::shared_ptr<Framework::Data::ISaveManager<Data::TaskState>> taskState) {
    taskState_ = std::move(taskState);
}

void TaskRestore::Start() {
    if (!taskState_ || !Owner()) return;
    const auto& completed = taskState_->Data().CompletedTasksHash;
    for (auto* marker : Owner()->GetComponentsInChildren<TaskMarker>(/*includeInactive*/ false)) {
        // The task's id as the scene names it, before or after the marker met its data.
        const std::string& id = marker->Identifier().empty() ? marker->TaskDataId : marker->Identifier();
        if (!completed.count(id)) continue;
        Engine::Log::Info("Completed " + id);
        // The marker may hold no button yet, so its children are searched too, inactive ones
        // included. Without a button the timeline is still restored.
        auto* button = marker->Button();
        if (!button && marker->Owner()) button = marker->Owner()->GetComponentInChildren<TaskMarkerButton>(true);
        if (auto* tappable = button ? button->Button.Get() : nullptr)
            if (tappable->Owner()) tappable->Owner()->SetActive(false);
        // Its timeline at its end, where it holds.
        if (auto* timeline = marker->director.Get()) {
            // The time is set first so that Evaluate applies the final pose, not the one where the
            // timeline stood.
            timeline->SetTime(timeline->Duration());
            timeline->Evaluate();
            timeline->Play();
        }
    }
}

}  // namespace Pebblefen::Tasks
