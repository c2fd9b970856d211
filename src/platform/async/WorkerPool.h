#pragma once
// A few worker threads for the jobs that must not block a frame (save-file writes, rebuilding
// caches). Owned by whoever needs it; chains use it through Scheduler::RunOnWorker, which
// brings the result back to the main thread.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Async {

class WorkerPool {
public:
    explicit WorkerPool(std::size_t threads = 2);
    // Runs every job already posted to its end, then joins the threads: a queued save write is
    // never thrown away.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Any thread. A job's escaping exception is logged and the worker goes on. Throws
    // std::logic_error once the pool is shutting down.
    void Post(std::function<void()> job);
    // Blocks until no job is queued or running. For tests and shutdown paths, never a frame.
    void WaitIdle();
    std::size_t ThreadCount() const { return threads_.size(); }

private:
    void Work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    std::size_t busy_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace Async
