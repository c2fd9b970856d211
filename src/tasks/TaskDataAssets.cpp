#include "tasks/TaskDataAssets.h"

#include "data/AreaData.h"
#include "tasks/TaskData.h"

namespace Pebblefen::Tasks {

std::shared_ptr<TaskData> TaskDataAssets::Find(const std::string& taskId) {
    if (auto it = tasks_.find(taskId); it != tasks_.end()) return it->second;
    for (const Data::StoryEvent* event : story_->StoryEvents())
        if (event->TaskId() == taskId) return tasks_[taskId] = std::make_shared<TaskData>(event->Task);
    return nullptr;
}

}  // namespace Pebblefen::Tasks
