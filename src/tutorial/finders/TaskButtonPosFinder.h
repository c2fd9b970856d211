#pragma once
// The place of an island task's marker, for a task the registry currently offers; an order or
// any other card kind of that id counts as missing ("No object task with id {id} found").
#include <memory>
#include <string>

#include "tutorial/engine/PositionFinder.h"

namespace Pebblefen::Tasks {
class ITaskRegistry;
}

namespace Pebblefen::Tutorial {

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
