#pragma once
// The one door into a Scheduler from other threads: worker jobs and backend callbacks push
// functions here, and the scheduler runs them on the main thread at the start of its next
// RunFrame. Shared by the scheduler and whoever may still push after it is gone; once closed,
// pushed functions are dropped.
#include <functional>
#include <mutex>
#include <vector>

namespace Async {

class CompletionQueue {
public:
    // Any thread. Returns false (and drops fn) once the queue is closed.
    bool Push(std::function<void()> fn);
    // Main thread: everything pushed so far, in push order.
    std::vector<std::function<void()>> TakeAll();
    void Close();

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> items_;
    bool closed_ = false;
};

}  // namespace Async
