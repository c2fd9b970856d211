#pragma once
// The task data assets of the island story, one shared TaskData per task id, made when first
// asked for from the story data's events. Markers name their task by id and all get the same
// object, so a task's drawn requirements and rewards are the same wherever it is shown.
#include <map>
#include <memory>
#include <string>

#include "platform/di/Deps.h"

namespace Pebblefen::Data {
class IStoryDataLoader;
}  // namespace Pebblefen::Data

namespace Pebblefen::Tasks {

class TaskData;

class TaskDataAssets {
public:
    using Deps = Di::Deps<Data::IStoryDataLoader>;
    explicit TaskDataAssets(std::shared_ptr<Data::IStoryDataLoader> story) : story_(std::move(story)) {}

    // Null for a task id that no story event names.
    std::shared_ptr<TaskData> Find(const std::string& taskId);

private:
    std::shared_ptr<Data::IStoryDataLoader> story_;
    std::map<std::string, std::shared_ptr<TaskData>> tasks_;
};

}  // namespace Pebblefen::Tasks
