/*
 * Answers from the cache first, then searches story events, world tasks and adventure steps in
 * that order. The first match is built into a TaskData and cached, so later calls return the same
 * object.
 */
#include "tasks/TaskDataAssets.h"

#include "data/AdventureConfig.h"
#include "data/AreaData.h"
#include "tasks/TaskData.h"

namespace Pebblefen::Tasks {

std::shared_ptr<TaskData> TaskDataAssets::Find(const std::string& taskId) {
    if (auto it = tasks_.find(taskId); it != tasks_.end()) return it->second;
    for (const Data::StoryEvent* event : story_->StoryEvents())
        if (event->TaskId() == taskId) return tasks_[taskId] = std::make_shared<TaskData>(event->Task);
    for (const auto& task : story_->WorldTasks())
        if (task.CachedName == taskId) return tasks_[taskId] = std::make_shared<TaskData>(task);
    // A step whose task has a null source is passed over even when the id matches, and the search
    // goes on.
    if (adventures_)
        for (const auto& [name, variant] : adventures_->Variants)
            for (const auto& adventure : variant.Adventures)
                for (const auto& step : adventure.Steps)
                    if (auto* task = dynamic_cast<const Data::AdventureStepTask*>(step.get());
                        task && task->Task.CachedName == taskId && !task->Task.Source.IsNull())
                        return tasks_[taskId] = std::make_shared<TaskData>(task->Task);
    // A miss is not cached, so an unknown id is searched for again on each call.
    return nullptr;
}

}  // namespace Pebblefen::Tasks
