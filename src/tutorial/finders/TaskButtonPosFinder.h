#pragma once
// The place of an island task's marker, for a task the registry currently offers; an order or
// any other card kind of that id counts as missing ("No object task with id {id} found").
#include <memory>
#include <string>

#include "tutorial/engine/PositionFinder.h"

namespace Pebblefen::Tasks {
class ITaskRegistry;
class TaskMarker;
}  // namespace Pebblefen::Tasks

namespace Pebblefen::Tutorial {

// The marker of `taskId` when the registry offers it as an island task and it stands in a scene;
// null otherwise.
Tasks::TaskMarker* AvailableTaskMarker(Tasks::ITaskRegistry* registry, const std::string& taskId);

class TaskButtonPosFinder final : public PositionFinder {
public:
    TaskButtonPosFinder(std::shared_ptr<Tasks::ITaskRegistry> registry, std::string taskId)
        : TaskId(std::move(taskId)), registry_(std::move(registry)) {}
    Data::Float3 GetPosition() override;
    std::string TaskId;

private:
    std::shared_ptr<Tasks::ITaskRegistry> registry_;
};

}  // namespace Pebblefen::Tutorial
