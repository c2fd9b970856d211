/*
 * Checks what a task does by itself and when awaited by another: values and exceptions pass up
 * through nested co_await, a body runs only once the task is started or awaited, and long or deep
 * chains of awaits finish. Most cases end inside Start, so their results are read without running
 * a frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "AsyncTestSupport.h"

namespace {
using AsyncTest::SchedulerTest;

Async::Task<int> Add(int a, int b) { co_return a + b; }

// Gives 13: 1 + 2 = 3, then 3 + 10.
Async::Task<int> SumOfSums() {
    int x = co_await Add(1, 2);
    int y = co_await Add(x, 10);
    co_return y;
}

TEST_F(SchedulerTest, NestedTasksGiveTheirValues) {
    auto h = s.Start(SumOfSums());
    ASSERT_TRUE(h.IsCompleted());
    EXPECT_EQ(h.Result(), 13);
}

Async::Task<void> Throws(std::string what) {
    throw std::runtime_error(what);
    // Never reached, but it makes the function a coroutine, so the throw happens when the task
    // runs and not at the call.
    co_return;
}
Async::Task<int> PassesThrough() {
    co_await Throws("no definition found for item Wood_9");
    co_return 1;
}
Async::Task<std::string> CatchesTwoLevelsUp() {
    try {
        co_await PassesThrough();
    } catch (const std::runtime_error& e) {
        co_return std::string("caught: ") + e.what();
    }
    co_return "not thrown";
}

TEST_F(SchedulerTest, AnExceptionReachesTheAwaitingCodeThroughEveryLevel) {
    auto h = s.Start(CatchesTwoLevelsUp());
    EXPECT_EQ(h.Result(), "caught: no definition found for item Wood_9");
    EXPECT_TRUE(log.Exceptions().empty());
}

// A unique_ptr cannot be copied, so this compiles only if the result is moved all the way to the
// awaiting code.
Async::Task<std::unique_ptr<int>> MakeBox(int v) { co_return std::make_unique<int>(v); }
Async::Task<int> OpenBox() {
    auto box = co_await MakeBox(7);
    co_return *box;
}

TEST_F(SchedulerTest, MoveOnlyValuesPassThroughCoAwait) { EXPECT_EQ(s.Start(OpenBox()).Result(), 7); }

Async::Task<void> SetFlag(bool& ran) {
    ran = true;
    // Without a co_return this would be no coroutine, and the laziness test below would have
    // nothing to check.
    co_return;
}

TEST(Task, IsLazyAndDestroyingAnUnstartedTaskRunsNothing) {
    bool ran = false;
    { auto t = SetFlag(ran); }
    EXPECT_FALSE(ran);
}

// Synchronously finishing tasks awaited in a long loop and a deep recursion: with symmetric
// transfer neither grows the stack, so both finish (an overflow would crash the test).
Async::Task<int> One() { co_return 1; }
Async::Task<long> Loop(int n) {
    long sum = 0;
    for (int i = 0; i < n; ++i) sum += co_await One();
    co_return sum;
}
Async::Task<int> Depth(int n) {
    if (n == 0) co_return 0;
    co_return 1 + co_await Depth(n - 1);
}

Async::Task<int> DepthWithAWaitAtTheBottom(Async::Scheduler& s, int n) {
    if (n == 0) {
        // Only the deepest call suspends; the 100,000 callers above it wait on one another.
        co_await s.NextFrame();
        co_return 0;
    }
    co_return 1 + co_await DepthWithAWaitAtTheBottom(s, n - 1);
}

TEST_F(SchedulerTest, LongChainsOfAwaitsDoNotOverflowTheStack) {
    EXPECT_EQ(s.Start(Loop(1'000'000)).Result(), 1'000'000);
    EXPECT_EQ(s.Start(Depth(100'000)).Result(), 100'000);
    auto h = s.Start(DepthWithAWaitAtTheBottom(s, 100'000));
    EXPECT_FALSE(h.IsDone());
    Frame();  // the bottom resumes and the whole stack of awaiters finishes in one step
    EXPECT_EQ(h.Result(), 100'000);
}

Async::Task<int> Twice() {
    auto t = One();
    int a = co_await t;
    // The second await of the same task throws std::logic_error, which leaves Twice faulted;
    // Result then rethrows it.
    int b = co_await t;
    co_return a + b;
}

TEST_F(SchedulerTest, AwaitingOneTaskTwiceIsAnError) {
    auto h = s.Start(Twice());
    EXPECT_TRUE(h.IsFaulted());
    EXPECT_THROW(h.Result(), std::logic_error);
}

// A default-constructed task has no coroutine to run, so Start itself throws instead of giving a
// faulted handle.
TEST_F(SchedulerTest, StartingAnEmptyTaskThrows) { EXPECT_THROW(s.Start(Async::Task<int>{}), std::invalid_argument); }

}  // namespace
