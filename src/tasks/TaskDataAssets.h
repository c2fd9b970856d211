#pragma once
// The task data assets of the island story, one shared TaskData per task id, made when first
// asked for from the story data's events. Markers name their task by id and all get the same
// object, so a task's drawn requirements and rewards are the same wherever it is shown.
#include <map>
#include <memory>
#include <string>

#include "platform/di/Deps.h"

namespace Pebblefen::Data {
struct AdventureConfig;
class IStoryDataLoader;
}  // namespace Pebblefen::Data

namespace Pebblefen::Tasks {

class TaskData;

class TaskDataAssets {
public:
    using Deps = Di::Deps<Data::IStoryDataLoader, Di::Optional<Data::AdventureConfig>>;
    explicit TaskDataAssets(std::shared_ptr<Data::IStoryDataLoader> story,
                            Di::Optional<Data::AdventureConfig> adventures = {})
        : story_(std::move(story)), adventures_(std::move(adventures)) {}

    // The story event's task, else (a grid task of another island) a task an adventure's step
    // describes in full; null for an id neither names.
    std::shared_ptr<TaskData> Find(const std::string& taskId);

private:
    std::shared_ptr<Data::IStoryDataLoader> story_;
    std::shared_ptr<Data::AdventureConfig> adventures_;
    std::map<std::string, std::shared_ptr<TaskData>> tasks_;
};

}  // namespace Pebblefen::Tasks
