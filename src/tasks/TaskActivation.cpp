/*
 * Appends the id to the saved list unless it is already there, then saves before it signals, so
 * listeners react only after the save has been asked for.
 */
#include "tasks/TaskActivation.h"

#include <algorithm>

#include "data/records/TaskState.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/SignalBus.h"
#include "tasks/TaskMarker.h"

namespace Pebblefen::Tasks {

bool TaskActivation::ActivateTask(const std::string& taskId) {
    auto& activated = tasks_->Data().ActivatedTasks;
    if (std::find(activated.begin(), activated.end(), taskId) != activated.end()) return false;
    activated.push_back(taskId);
    tasks_->ForceSave();
    signals_->Fire(TaskMarker::TaskCompletedSignal{});
    return true;
}

}  // namespace Pebblefen::Tasks
