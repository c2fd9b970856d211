#pragma once
// What the orders hear of the island tasks: a task's completion recorded (the orders queue the
// orders that wait for it and open the friends' and dynamic orders it unlocks), and a task's
// completion finished, a moment later (the orders rebuild their list). The task registry
// implements it. Handlers are called on the main thread with the task id; a completion finished
// may also come with an empty id, after a dialog activated or deactivated a task or an area was
// completed (the order cards look at their needs again).
#include <cstdint>
#include <functional>
#include <string>

namespace Pebblefen::Orders {

class ITaskCompletions {
public:
    using ListenerId = std::uint64_t;
    using Handler = std::function<void(const std::string& taskId)>;

    virtual ~ITaskCompletions() = default;
    virtual ListenerId AddOnCompletionRecorded(Handler handler) = 0;
    virtual void RemoveOnCompletionRecorded(ListenerId id) = 0;
    virtual ListenerId AddOnCompleted(Handler handler) = 0;
    virtual void RemoveOnCompleted(ListenerId id) = 0;
};

}  // namespace Pebblefen::Orders
