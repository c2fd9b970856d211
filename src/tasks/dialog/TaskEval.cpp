/*
 * Answers questions about a task id straight from the task record and keeps no copy, so each call
 * sees the record as it stands.
 */
#include "tasks/dialog/TaskEval.h"

#include <algorithm>

#include "data/records/TaskState.h"

namespace Pebblefen::Tasks {

bool TaskEval::IsCompleted(const std::string& taskId) const {
    return taskState_->Data().CompletedTasksHash.count(taskId) != 0;
}

bool TaskEval::IsActive(const std::string& taskId) const {
    const auto& activated = taskState_->Data().ActivatedTasks;
    return std::find(activated.begin(), activated.end(), taskId) != activated.end();
}

int TaskEval::Count(const std::string& taskId) const {
    const auto& counts = taskState_->Data().TaskCompletionCount;
    // Looking up with find adds no entry for an unknown id.
    auto it = counts.find(taskId);
    return it == counts.end() ? 0 : it->second;
}

}  // namespace Pebblefen::Tasks
