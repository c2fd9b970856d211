#pragma once
// What dialog scripts and the conditions of dialog choices may ask about tasks: whether a task
// is completed or activated and how often it was completed. Reads the task record only.
#include <memory>
#include <string>

#include "framework/data/ISaveManager.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Data {
class TaskState;
}  // namespace Pebblefen::Data

namespace Pebblefen::Tasks {

class TaskEval {
public:
    using TaskRecord = Framework::Data::ISaveManager<Data::TaskState>;
    using Deps = Di::Deps<TaskRecord>;
    explicit TaskEval(std::shared_ptr<TaskRecord> taskState) : taskState_(std::move(taskState)) {}

    // The task id is in the completed tasks.
    bool IsCompleted(const std::string& taskId) const;
    // The task id is among the activated tasks.
    bool IsActive(const std::string& taskId) const;
    // Completions recorded under the task id; 0 for none.
    int Count(const std::string& taskId) const;

private:
    std::shared_ptr<TaskRecord> taskState_;
};

}  // namespace Pebblefen::Tasks
