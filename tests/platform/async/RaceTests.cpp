/*
 * Races tasks against a time limit or against each other and checks who wins, what the racer gets
 * and what becomes of the loser. Small coroutines wrap WithTimeout, WithRealTimeout and WhenAny;
 * the tests start them on the fixture's scheduler, step frames with Run and then read the handles.
 * A frame is 0.25 real seconds, so at normal time scale Run(4) moves the clock by one second. The
 * flags are passed into the coroutines by reference, so they must outlive any chain that may still
 * resume.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "AsyncTestSupport.h"

namespace {
using AsyncTest::SchedulerTest;

// Takes `seconds` game seconds, then gives `value`; sets `finished` at its very end.
Async::Task<int> Slow(Async::Scheduler& s, double seconds, int value, bool& finished) {
    co_await s.Delay(seconds);
    finished = true;
    co_return value;
}

Async::Task<std::optional<int>> RaceSlow(Async::Scheduler& s, double work, double timeout, bool& finished) {
    co_return co_await s.WithTimeout(Slow(s, work, 42, finished), timeout);
}

TEST_F(SchedulerTest, WithTimeoutGivesTheValueWhenTheTaskEndsInTime) {
    bool finished = false;
    auto h = s.Start(RaceSlow(s, 0.5, 5.0, finished));
    Run(2);
    ASSERT_TRUE(h.IsCompleted());
    EXPECT_EQ(h.Result(), std::optional<int>(42));
}

TEST_F(SchedulerTest, WithTimeoutGivesNothingOnTimeOutAndTheLoserRunsOnToItsEnd) {
    bool finished = false;
    auto h = s.Start(RaceSlow(s, 3.0, 1.0, finished));
    EXPECT_EQ(s.ChainCount(), 2u);  // the racer and the task it races
    // Four frames reach the 1 s limit while the work needs 3 s; the eight frames further down make
    // 12, and the loser ends.
    Run(4);
    ASSERT_TRUE(h.IsCompleted());
    EXPECT_EQ(h.Result(), std::nullopt);
    EXPECT_FALSE(finished);
    EXPECT_EQ(s.ChainCount(), 1u);
    Run(8);
    EXPECT_TRUE(finished);
    EXPECT_EQ(s.ChainCount(), 0u);
}

Async::Task<void> SignIn(Async::Scheduler& s, double seconds) { co_await s.Delay(seconds); }
Async::Task<bool> Boot(Async::Scheduler& s, double signInTakes) {
    co_await s.Delay(1.0);
    co_return co_await s.WithTimeout(SignIn(s, signInTakes), 5.0);
}

TEST_F(SchedulerTest, WithTimeoutOnAVoidTaskSaysWhetherItEndedInTime) {
    auto quick = s.Start(Boot(s, 2.0));
    auto stuck = s.Start(Boot(s, 30.0));
    // Seven seconds: quick ends at 1 + 2 = 3 s, stuck is given up at 1 + 5 = 6 s, as the limit
    // counts from the race and not from Boot's start.
    Run(4 * 7);
    EXPECT_TRUE(quick.Result());
    EXPECT_FALSE(stuck.Result());
}

TEST_F(SchedulerTest, ATaskThatEndsAtOnceWinsEvenAZeroTimeOut) {
    bool finished = false;
    // No frame is run: a zero delay does not suspend, so the task ends inside Start and its value
    // wins.
    EXPECT_EQ(s.Start(RaceSlow(s, 0.0, 0.0, finished)).Result(), std::optional<int>(42));
    EXPECT_EQ(s.Start(RaceSlow(s, 1.0, 0.0, finished)).Result(), std::nullopt);
}

Async::Task<std::optional<int>> RaceHandle(Async::Scheduler& s, Async::Handle<int> h, double timeout) {
    co_return co_await s.WithTimeout(h, timeout);
}

TEST_F(SchedulerTest, WithTimeoutOnAHandleLeavesTheChainRunning) {
    bool finished = false;
    auto work = s.Start(Slow(s, 2.0, 9, finished));
    // Both racers wait on one handle: early gives up at 1 s without harm to the work, and late
    // gets the 9 at 2 s.
    auto early = s.Start(RaceHandle(s, work, 1.0));
    auto late = s.Start(RaceHandle(s, work, 10.0));
    Run(4);
    EXPECT_EQ(early.Result(), std::nullopt);
    EXPECT_FALSE(late.IsDone());
    Run(4);
    EXPECT_TRUE(finished);
    EXPECT_EQ(late.Result(), std::optional<int>(9));
    EXPECT_EQ(s.Start(RaceHandle(s, work, 1.0)).Result(), std::optional<int>(9));  // already done
}

Async::Task<bool> RealRace(Async::Scheduler& s, double work, double timeout) {
    co_return co_await s.WithRealTimeout(SignIn(s, work), timeout);
}

TEST_F(SchedulerTest, ARealTimeOutFiresWhileGameTimeStandsStill) {
    // With scale 0 SignIn's game delay never ends, so only the real limit of 2 s, eight frames,
    // can decide the race.
    frames.scale = 0.0;
    auto real = s.Start(RealRace(s, 1.0, 2.0));
    auto game = s.Start(Boot(s, 1.0));
    Run(8);
    ASSERT_TRUE(real.IsCompleted());
    EXPECT_FALSE(real.Result());
    EXPECT_FALSE(game.IsDone());
}

Async::Task<int> FailsAfter(Async::Scheduler& s, double seconds) {
    co_await s.Delay(seconds);
    throw std::runtime_error("status.txt unreachable");
}
Async::Task<std::string> RaceFailing(Async::Scheduler& s, double work, double timeout) {
    try {
        // A failure in time is rethrown here; otherwise an empty optional means the limit came
        // first.
        auto r = co_await s.WithTimeout(FailsAfter(s, work), timeout);
        co_return r ? "value" : "timed out";
    } catch (const std::runtime_error& e) {
        co_return e.what();
    }
}

TEST_F(SchedulerTest, AFailureWithinTheTimeOutIsRethrownToTheRacerNotReported) {
    auto h = s.Start(RaceFailing(s, 0.5, 5.0));
    Run(2);
    EXPECT_EQ(h.Result(), "status.txt unreachable");
    EXPECT_TRUE(log.Exceptions().empty());
}

TEST_F(SchedulerTest, AFailureAfterTheTimeOutIsReportedAtTheLosersTop) {
    auto h = s.Start(RaceFailing(s, 2.0, 1.0));
    // The limit comes at frame 4 and the failure at frame 8, when nobody awaits the task any more,
    // so it goes to the log.
    Run(4);
    EXPECT_EQ(h.Result(), "timed out");
    EXPECT_TRUE(log.Exceptions().empty());
    Run(4);
    ASSERT_EQ(log.Exceptions().size(), 1u);
    EXPECT_EQ(log.Exceptions()[0].message, "status.txt unreachable");
}

Async::Task<std::size_t> First(Async::Scheduler& s, Async::Handle<int> a, Async::Handle<int> b) {
    co_return co_await s.WhenAny(a, b);
}

TEST_F(SchedulerTest, WhenAnyGivesTheIndexOfTheFirstToEndAndTheOtherRunsOn) {
    bool aDone = false, bDone = false;
    auto a = s.Start(Slow(s, 3.0, 1, aDone));
    auto b = s.Start(Slow(s, 1.0, 2, bDone));
    auto first = s.Start(First(s, a, b));
    // At 1 s only b has ended, hence index 1; a needs the eight frames below to reach 3 s.
    Run(4);
    EXPECT_EQ(first.Result(), 1u);
    EXPECT_FALSE(a.IsDone());
    Run(8);
    EXPECT_TRUE(aDone);
    EXPECT_EQ(a.Result(), 1);
    // Both ended: the first in argument order.
    EXPECT_EQ(s.Start(First(s, a, b)).Result(), 0u);
}

Async::Task<int> Parent(Async::Scheduler& s, bool& childFinished) {
    auto r = co_await s.WithTimeout(Slow(s, 5.0, 1, childFinished), 1.0);
    co_return r.value_or(-1);
}

TEST_F(SchedulerTest, ATaskRacedByWithTimeoutSharesTheRacersOwner) {
    auto owner = std::make_shared<int>(0);
    bool childFinished = false;
    auto h = s.Start(Parent(s, childFinished), owner);
    Run(4);
    EXPECT_EQ(h.Result(), -1);
    EXPECT_EQ(s.ChainCount(), 1u);
    // Dropping the last reference to the owner ends the child's chain: the 20 frames after it
    // would cover its full 5 s, yet its flag stays false.
    owner.reset();
    Run(20);
    EXPECT_FALSE(childFinished);
    EXPECT_EQ(s.ChainCount(), 0u);
}

}  // namespace
