#pragma once
// A task switched on from outside the story (a tutorial step): the task joins the activated
// ones, saved at once, and the task views are told to look again (the task-completed signal
// without a task). A task already active changes nothing and nothing is sent.
#include <memory>
#include <string>

#include "platform/di/Deps.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Data {
class TaskState;
}
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}

namespace Pebblefen::Tasks {

class TaskActivation {
public:
    using Record = Framework::Data::ISaveManager<Data::TaskState>;
    using Deps = Di::Deps<Record, Di::SignalBus>;
    TaskActivation(std::shared_ptr<Record> tasks, std::shared_ptr<Di::SignalBus> signals)
        : tasks_(std::move(tasks)), signals_(std::move(signals)) {}

    // False when the task was active already.
    bool ActivateTask(const std::string& taskId);

private:
    std::shared_ptr<Record> tasks_;
    std::shared_ptr<Di::SignalBus> signals_;
};

}  // namespace Pebblefen::Tasks
