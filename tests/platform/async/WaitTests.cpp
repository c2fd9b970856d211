/*
 * Checks when a suspended chain resumes: the order of phases within a frame, the order of waiters
 * within a phase, game against real time, fixed steps and polled conditions. Small coroutines wait
 * in one way each and then write a name, a frame number or a count into a variable of the test,
 * which compares it after stepping frames by hand. Those variables are held by reference, so they
 * must live as long as the chain may resume.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AsyncTestSupport.h"

namespace {
using AsyncTest::SchedulerTest;
using Trace = std::vector<std::string>;

// The name is taken by value, so it is kept in the coroutine's own state and is still there after
// the suspension.
Async::Task<void> AfterNextFrame(Async::Scheduler& s, Trace& trace, std::string name) {
    co_await s.NextFrame();
    trace.push_back(name);
}
Async::Task<void> AfterDelay(Async::Scheduler& s, Trace& trace, std::string name, double seconds) {
    co_await s.Delay(seconds);
    trace.push_back(name);
}
Async::Task<void> AfterRealDelay(Async::Scheduler& s, Trace& trace, std::string name, double seconds) {
    co_await s.RealDelay(seconds);
    trace.push_back(name);
}
Async::Task<void> AfterCondition(Async::Scheduler& s, Trace& trace, std::string name, const bool& flag) {
    co_await s.WaitUntil([&flag] { return flag; });
    trace.push_back(name);
}
Async::Task<void> AfterWorker(Async::Scheduler& s, Async::WorkerPool& pool, Trace& trace, std::string name) {
    co_await s.RunOnWorker(pool, [] { return 0; });
    trace.push_back(name);
}

TEST_F(SchedulerTest, AFrameResumesWorkerResultsThenNextFrameThenGameThenRealDelaysThenPolls) {
    Async::WorkerPool pool(1);
    Trace trace;
    bool flag = false;
    // Started in the opposite order, so only the phase order can explain the result.
    s.Start(AfterCondition(s, trace, "poll", flag));
    s.Start(AfterRealDelay(s, trace, "real", 0.1));
    s.Start(AfterDelay(s, trace, "game", 0.1));
    s.Start(AfterNextFrame(s, trace, "next"));
    s.Start(AfterWorker(s, pool, trace, "worker"));
    // The worker's result must be ready before the frame starts, or "worker" could miss that frame
    // and the order would depend on thread timing.
    pool.WaitIdle();
    // Set only after Start: had the flag been true at the co_await, the poll would not have
    // suspended and "poll" would come first.
    flag = true;
    Frame();
    EXPECT_EQ(trace, (Trace{"worker", "next", "game", "real", "poll"}));
}

TEST_F(SchedulerTest, WithinAPhaseWaitersResumeInStartOrderAndDelaysByDueTime) {
    Trace trace;
    s.Start(AfterNextFrame(s, trace, "next-a"));
    s.Start(AfterNextFrame(s, trace, "next-b"));
    s.Start(AfterDelay(s, trace, "late", 0.2));
    s.Start(AfterDelay(s, trace, "early", 0.1));
    // One frame is 0.25 s, so both delays, 0.2 and 0.1, fall due in it and only their due times
    // decide the order.
    Frame();
    EXPECT_EQ(trace, (Trace{"next-a", "next-b", "early", "late"}));
}

Async::Task<void> EveryFrame(Async::Scheduler& s, std::vector<std::uint64_t>& seen, int n) {
    for (int i = 0; i < n; ++i) {
        co_await s.NextFrame();
        seen.push_back(s.Now().frame);
    }
}

TEST_F(SchedulerTest, AWaiterStartedDuringAFrameIsFirstConsideredInTheNextFrame) {
    std::vector<std::uint64_t> seen;
    s.Start(EveryFrame(s, seen, 3));
    // One frame more than the three waits need: a waiter resumed twice in a frame would show a
    // repeated number in the list.
    Run(4);
    EXPECT_EQ(seen, (std::vector<std::uint64_t>{1, 2, 3}));
}

// Resumed in the next-frame phase, the chain starts a delay that is already due by the clock
// and a poll that is already true by the time of the poll phase: neither runs this frame.
Async::Task<void> WaitsAgainInsideTheFrame(Async::Scheduler& s, Trace& trace, int& polls, const bool& open) {
    co_await s.NextFrame();
    trace.push_back("next@" + std::to_string(s.Now().frame));
    // Above zero, so it suspends, yet far too small to change a clock value such as 0.25 when
    // added to it.
    co_await s.Delay(1e-300);
    trace.push_back("delay@" + std::to_string(s.Now().frame));
    co_await s.WaitUntil([&] {
        ++polls;
        return open;
    });
    trace.push_back("poll@" + std::to_string(s.Now().frame));
}

TEST_F(SchedulerTest, EachWaiterIsResumedAtMostOncePerFrame) {
    Trace trace;
    int polls = 0;
    bool open = false;
    s.Start(WaitsAgainInsideTheFrame(s, trace, polls, open));
    Frame();
    EXPECT_EQ(trace, (Trace{"next@1"}));
    // The delay resumes in frame 2 and the condition is checked at once; the poll phase of the
    // same frame must not check it again.
    Frame();
    EXPECT_EQ(polls, 1);  // the check at co_await only
    open = true;
    Frame();
    EXPECT_EQ(trace, (Trace{"next@1", "delay@2", "poll@3"}));
    EXPECT_EQ(polls, 2);
}

// Legend: time scale; which clock; delay in seconds; frame of resumption (0 = not within 20
// frames). Each frame is 0.25 real seconds.
struct DelayCase {
    double scale;
    bool real;
    double seconds;
    std::uint64_t frame;
};

// Joins the scheduler fixture with a table of cases, so each case gets a fresh scheduler and frame
// source.
class DelayClock : public SchedulerTest, public ::testing::WithParamInterface<DelayCase> {};

Async::Task<void> RecordFrame(Async::Scheduler& s, bool real, double seconds, std::uint64_t& frame) {
    if (real)
        co_await s.RealDelay(seconds);
    else
        co_await s.Delay(seconds);
    frame = s.Now().frame;
}

TEST_P(DelayClock, ResumesWhenItsClockReachesTheDelay) {
    const auto c = GetParam();
    frames.scale = c.scale;
    // Stays 0 if the chain never resumes, which is what the table expects for a paused game clock.
    std::uint64_t frame = 0;
    s.Start(RecordFrame(s, c.real, c.seconds, frame));
    Run(20);
    EXPECT_EQ(frame, c.frame);
}

INSTANTIATE_TEST_SUITE_P(Scales, DelayClock,
                         ::testing::Values(DelayCase{1.0, false, 1.0, 4},  // game = real
                                           DelayCase{1.0, true, 1.0, 4},
                                           DelayCase{0.5, false, 1.0, 8},  // game runs at half speed
                                           DelayCase{0.5, true, 1.0, 4},   // real time does not care
                                           DelayCase{0.0, false, 1.0, 0},  // paused: game time stands still
                                           DelayCase{0.0, true, 1.0, 4}, DelayCase{2.0, false, 1.0, 2},
                                           DelayCase{1.0, false, 0.3, 2}));  // rounded up to a frame

Async::Task<void> WaitsNothing(Async::Scheduler& s) {
    co_await s.Delay(0.0);
    // A negative delay counts as already over, just like zero.
    co_await s.RealDelay(-1.0);
    co_await s.WaitUntil([] { return true; });
}

TEST_F(SchedulerTest, ZeroDelaysAndTrueConditionsDoNotSuspend) { EXPECT_TRUE(s.Start(WaitsNothing(s)).IsCompleted()); }

Async::Task<void> Steps(Async::Scheduler& s, int& steps) {
    // Has no end of its own, so the chain is still waiting when the test is over.
    for (;;) {
        co_await s.FixedStep();
        ++steps;
    }
}

TEST_F(SchedulerTest, FixedStepWaitersResumeOnlyInRunFixedStepOncePerStep) {
    int steps = 0;
    s.Start(Steps(s, steps));
    // Ordinary frames do not touch fixed-step waiters, so the count stays 0 until RunFixedStep is
    // called.
    Run(3);
    EXPECT_EQ(steps, 0);
    s.RunFixedStep();
    EXPECT_EQ(steps, 1);
    s.RunFixedStep();
    s.RunFixedStep();
    EXPECT_EQ(steps, 3);
}

Async::Task<void> CountedCondition(Async::Scheduler& s, int& checks, const int& coins) {
    co_await s.WaitUntil([&] {
        ++checks;
        return coins >= 3;
    });
}

TEST_F(SchedulerTest, WaitUntilChecksOncePerFrameAndResumesWhenTrue) {
    int checks = 0;
    int coins = 0;
    auto h = s.Start(CountedCondition(s, checks, coins));
    // The first check is made at the co_await, inside Start. Two frames then make 3 checks and the
    // frame that finds enough coins makes 4; after that the condition is dropped and no longer
    // called.
    EXPECT_EQ(checks, 1);
    Run(2);
    EXPECT_EQ(checks, 3);
    coins = 3;
    Frame();
    EXPECT_EQ(checks, 4);
    EXPECT_TRUE(h.IsCompleted());
    Run(2);
    EXPECT_EQ(checks, 4);
}

Async::Task<std::string> ConditionThatThrows(Async::Scheduler& s, const bool& broken) {
    try {
        co_await s.WaitUntil([&]() -> bool {
            if (broken) throw std::runtime_error("board record is gone");
            return false;
        });
    } catch (const std::runtime_error& e) {
        co_return e.what();
    }
    co_return "no throw";
}

TEST_F(SchedulerTest, APredicateThatThrowsRethrowsAtTheCoAwait) {
    bool broken = false;
    auto h = s.Start(ConditionThatThrows(s, broken));
    // The check at the co_await and this frame's poll both give false, so the throw comes from a
    // later poll, made by the scheduler, and must still land in the coroutine's own catch.
    Frame();
    broken = true;
    Frame();
    ASSERT_TRUE(h.IsCompleted());
    EXPECT_EQ(h.Result(), "board record is gone");
}

Async::Task<void> FailsNextFrame(Async::Scheduler& s) {
    co_await s.NextFrame();
    throw std::runtime_error("producer Tree_9 has no definition");
}

TEST_F(SchedulerTest, AChainThatFailsDoesNotStopTheOthersInTheSameFrame) {
    Trace trace;
    // Started first, so it fails before the other two get their turn in the frame. It has no
    // owner, and the name given here comes back as the stack trace of the log entry.
    auto bad = s.Start(FailsNextFrame(s), {}, "ProducerRecharge");
    s.Start(AfterNextFrame(s, trace, "after"));
    s.Start(AfterDelay(s, trace, "delay", 0.1));
    Frame();
    EXPECT_TRUE(bad.IsFaulted());
    EXPECT_EQ(trace, (Trace{"after", "delay"}));
    auto reported = log.Exceptions();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].message, "producer Tree_9 has no definition");
    EXPECT_EQ(reported[0].stackTrace, "ProducerRecharge");
}

}  // namespace
