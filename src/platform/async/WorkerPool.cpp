/*
 * Runs posted jobs on a fixed set of threads in the order they were queued; one mutex guards
 * queue, busy count and stop flag, and destruction runs what is still queued before joining.
 */
#include "platform/async/WorkerPool.h"

#include <stdexcept>

#include "platform/base/Guarded.h"

namespace Async {

WorkerPool::WorkerPool(std::size_t threads) {
    if (threads == 0) threads = 1;
    threads_.reserve(threads);
    for (std::size_t i = 0; i < threads; ++i) threads_.emplace_back([this] { Work(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, or a worker between testing its condition and sleeping could miss
        // the wake-up and block the join.
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
}

void WorkerPool::Post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) throw std::logic_error("Async::WorkerPool is shutting down");
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void WorkerPool::WaitIdle() {
    std::unique_lock lock(mutex_);
    // A popped job has left the queue but still counts in busy_, so calling this from inside a job
    // would never return.
    idle_.wait(lock, [this] { return jobs_.empty() && busy_ == 0; });
}

void WorkerPool::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, and nothing left to run
        auto job = std::move(jobs_.front());
        jobs_.pop_front();
        ++busy_;
        // Unlocked so that other workers can proceed and the job itself may call Post.
        lock.unlock();
        Engine::Guarded("Async::WorkerPool job", job);
        job = nullptr;  // the job's captures die on the worker, before it counts as finished
        lock.lock();
        --busy_;
        if (jobs_.empty() && busy_ == 0) idle_.notify_all();
    }
}

}  // namespace Async
