/*
 * Checks the way of a job from a chain to a worker thread and back: the job runs on the pool,
 * while its value or exception reaches the chain on the thread that runs the frames. The tests
 * call WaitIdle before Frame, so the result is ready when the frame looks for it. The last two
 * tests use the pool alone, without a scheduler.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "AsyncTestSupport.h"

namespace {
using AsyncTest::SchedulerTest;

struct Threads {
    std::thread::id worker;
    std::thread::id resumedOn;
};

Async::Task<int> BuildCache(Async::Scheduler& s, Async::WorkerPool& pool, Threads& threads) {
    int value = co_await s.RunOnWorker(pool, [&threads] {
        // Written on the worker's thread; the test reads it only after WaitIdle and the frame.
        threads.worker = std::this_thread::get_id();
        return 1234;
    });
    threads.resumedOn = std::this_thread::get_id();
    co_return value;
}

TEST_F(SchedulerTest, AWorkerResultResumesTheChainOnTheMainThreadInTheNextFrame) {
    Async::WorkerPool pool(2);
    Threads threads;
    auto h = s.Start(BuildCache(s, pool, threads));
    pool.WaitIdle();
    EXPECT_FALSE(h.IsDone());  // the result waits for the frame loop
    Frame();
    ASSERT_TRUE(h.IsCompleted());
    EXPECT_EQ(h.Result(), 1234);
    EXPECT_NE(threads.worker, std::this_thread::get_id());
    // A default-constructed id stands for no thread, so this shows that the job did run.
    EXPECT_NE(threads.worker, std::thread::id{});
    EXPECT_EQ(threads.resumedOn, std::this_thread::get_id());
}

Async::Task<std::string> WriteSave(Async::Scheduler& s, Async::WorkerPool& pool, std::thread::id& caughtOn) {
    try {
        co_await s.RunOnWorker(pool, []() -> void { throw std::runtime_error("disk full"); });
    } catch (const std::runtime_error& e) {
        caughtOn = std::this_thread::get_id();
        co_return e.what();
    }
    co_return "written";
}

TEST_F(SchedulerTest, AWorkersExceptionIsRethrownOnTheMainThread) {
    Async::WorkerPool pool(1);
    std::thread::id caughtOn;
    auto h = s.Start(WriteSave(s, pool, caughtOn));
    // The bound makes a result that never arrives a failed test instead of an endless loop.
    for (int i = 0; i < 100 && !h.IsDone(); ++i) {
        pool.WaitIdle();
        Frame();
    }
    EXPECT_EQ(h.Result(), "disk full");
    EXPECT_EQ(caughtOn, std::this_thread::get_id());
}

Async::Task<int> Counts(Async::Scheduler& s, Async::WorkerPool& pool, std::atomic<int>& ran) {
    co_return co_await s.RunOnWorker(pool, [&ran] { return ++ran; });
}

TEST_F(SchedulerTest, AChainDroppedWhileItsJobRunsIgnoresTheResult) {
    Async::WorkerPool pool(1);
    std::atomic<int> ran = 0;
    auto owner = std::make_shared<int>(0);
    auto h = s.Start(Counts(s, pool, ran), owner);
    // The job is already posted and runs all the same, so the counter reaches 1; only the chain is
    // cancelled.
    owner.reset();
    pool.WaitIdle();
    Frame();
    EXPECT_EQ(ran.load(), 1);
    EXPECT_TRUE(h.IsCancelled());
}

TEST(WorkerPool, ItsDestructorRunsEveryQueuedJob) {
    std::atomic<int> ran = 0;
    {
        // The inner scope destroys the pool with jobs most likely still queued; the count is read
        // after that.
        Async::WorkerPool pool(1);
        for (int i = 0; i < 50; ++i) pool.Post([&ran] { ++ran; });
    }
    EXPECT_EQ(ran.load(), 50);
}

TEST(WorkerPool, AFailingJobIsLoggedAndTheWorkerGoesOn) {
    // Declared before the pool, so the log and the counter are destroyed after the worker threads
    // that use them.
    AsyncTest::LogCapture log;
    std::atomic<int> ran = 0;
    Async::WorkerPool pool(1);
    pool.Post([] { throw std::runtime_error("zip archive broken"); });
    pool.Post([&ran] { ++ran; });
    pool.WaitIdle();
    EXPECT_EQ(ran.load(), 1);
    ASSERT_EQ(log.Exceptions().size(), 1u);
    EXPECT_EQ(log.Exceptions()[0].message, "zip archive broken");
}

}  // namespace
