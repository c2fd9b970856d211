#pragma once
// What the tasks ask of the running adventure: whether a task is one of its open steps. The
// world's adventure tracker serves it.
#include <string>

namespace Pebblefen::Tasks {

class IAdventureTasks {
public:
    virtual ~IAdventureTasks() = default;
    virtual bool IsTaskActive(const std::string& taskId) const = 0;
};

}  // namespace Pebblefen::Tasks
