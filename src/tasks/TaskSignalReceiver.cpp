/*
 * Passes a task's completion on to its building: Start keeps a reference to the parent marker, and
 * TaskCompleted, which does nothing without one, has the building save the marker's target stage.
 */
#include "tasks/TaskSignalReceiver.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "tasks/TaskMarker.h"
#include "tasks/TaskTarget.h"

namespace Pebblefen::Tasks {

PF_COMPONENT(TaskSignalReceiver, "TaskSignalReceiver");

void TaskSignalReceiver::Start() {
    if (auto* marker = Owner() ? Owner()->GetComponentInParent<TaskMarker>() : nullptr)
        task_ = marker->SelfRef<TaskMarker>();
}

void TaskSignalReceiver::TaskCompleted() {
    auto* marker = task_.Get();
    if (!marker || !marker->IsBuildingTask) return;
    if (auto* building = marker->TargetBuilding.Get()) building->SaveVisualState(marker->TargetStage);
}

}  // namespace Pebblefen::Tasks
