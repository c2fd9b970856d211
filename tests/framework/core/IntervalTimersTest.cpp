// The game-wide ticks: their periods, their order within a frame, and how they behave after a
// long pause, a long frame, a throwing handler and the end of their container.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/IntervalTimers.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/ServiceTestSupport.h"
#include "platform/tween/Timers.h"

using Pebblefen::Framework::Core::IntervalTimers;

namespace {

// Drives the ticks by hand through a manual clock and explicit frame lengths, so no test waits in
// real time. Members are built in declaration order, and that order matters: the runtime needs the
// clock, the timers need the runtime, and the ticks need the timers.
class IntervalTimersTest : public ::testing::Test {
protected:
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    ServiceTest::LogCapture log;
    Engine::Scene& scene = runtime.Scenes().CreateScene("Level");
    std::shared_ptr<Engine::Timers> timers = std::make_shared<Engine::Timers>(runtime);
    IntervalTimers ticks{timers};
    std::vector<std::string> fired;

    // The handlers are added before Initialize and each leaves its label in fired, so that list
    // shows both how often and in which order the ticks came. Handlers added later by a test run
    // after these.
    void SetUp() override {
        ticks.AddOnOneSecond([this] { fired.push_back("1s"); });
        ticks.AddOnTwoSecond([this] { fired.push_back("2s"); });
        ticks.AddOnOneMinute([this] { fired.push_back("1min"); });
        ticks.Initialize();
    }
    void Frames(int count, double delta) {
        for (int i = 0; i < count; ++i) runtime.RunFrame(delta);
    }
    // A tick that did not fire has no entry at all, so at() throws for it instead of giving 0.
    std::map<std::string, int> Counts() const {
        std::map<std::string, int> counts;
        for (const auto& f : fired) ++counts[f];
        return counts;
    }
};

TEST_F(IntervalTimersTest, TicksFollowTheirPeriodsInGameTime) {
    Frames(120, 0.5);  // one minute of game time
    const auto counts = Counts();
    EXPECT_EQ(counts.at("1s"), 60);
    EXPECT_EQ(counts.at("2s"), 30);
    EXPECT_EQ(counts.at("1min"), 1);
}

TEST_F(IntervalTimersTest, InAFrameWhereAllAreDueTheOneSecondTickComesFirst) {
    // After 59 seconds the next frame lands on 60, a multiple of 1, 2 and 60, so all three are due
    // together. Clearing the list first leaves just that frame's order to compare.
    Frames(59, 1.0);
    fired.clear();
    runtime.RunFrame(1.0);
    EXPECT_EQ(fired, (std::vector<std::string>{"1s", "2s", "1min"}));
}

TEST_F(IntervalTimersTest, ATenMinutePauseFiresEachTickAtMostOnceAfterTheResume) {
    Frames(3, 0.5);
    fired.clear();
    runtime.RunFrame();  // the frame loop reads the clock from here on
    runtime.Application().RaisePause(true);
    clock.Advance(600.0);
    runtime.Application().RaisePause(false);
    runtime.RunFrame();

    // Counts lists just the ticks that fired, so none at all also passes; what must not happen is
    // a burst that catches up on the 600 seconds away.
    for (const auto& [tick, count] : Counts()) EXPECT_LE(count, 1) << tick;
    EXPECT_LT(runtime.GetTime().time, 5.0);  // game time did not run in the background
}

TEST_F(IntervalTimersTest, AFrameOfTenMinutesFiresEachTickOnceNotOncePerMissedPeriod) {
    // The frame spans 600, 300 and 10 periods of the three ticks, yet each is raised once.
    runtime.RunFrame(600.0);
    EXPECT_EQ(Counts(), (std::map<std::string, int>{{"1s", 1}, {"2s", 1}, {"1min", 1}}));
}

TEST_F(IntervalTimersTest, ALongFrameFiresTheOneSecondTickOnceAndRestartsItFromThatFrame) {
    std::vector<double> times;
    ticks.AddOnOneSecond([&] { times.push_back(runtime.GetTime().time); });
    // The periods ending at 1.0 and 2.0 are both missed, and one call at 2.5 stands for them. The
    // next is due at 2.5 + 1.0 = 3.5; a tick held to whole seconds would come at 3.0 instead.
    runtime.RunFrame(2.5);
    EXPECT_EQ(times, (std::vector<double>{2.5}));
    runtime.RunFrame(0.5);  // 3.0: only half a second since the restart
    EXPECT_EQ(times.size(), 1u);
    runtime.RunFrame(0.5);  // 3.5
    EXPECT_EQ(times, (std::vector<double>{2.5, 3.5}));
}

TEST_F(IntervalTimersTest, AThrowingHandlerDoesNotStopTheOthersOrMakeTheTickRepeat) {
    // The thrower sits between the fixture's handler and the counting one, so handlers on both
    // sides of it are checked.
    ticks.AddOnOneSecond([] { throw std::runtime_error("broken feature"); });
    int after = 0;
    ticks.AddOnOneSecond([&] { ++after; });

    runtime.RunFrame(1.0);
    // Two short frames, at 1.1 and 1.2 seconds, would show the tick firing again if the exception
    // had kept its period from restarting.
    runtime.RunFrame(0.1);
    runtime.RunFrame(0.1);

    EXPECT_EQ(after, 1);
    EXPECT_EQ(Counts().at("1s"), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Exception), 1);
}

TEST_F(IntervalTimersTest, DisposeEndsTheTicks) {
    ticks.Dispose();
    // Three minutes would be enough for all three ticks to fire if any were still scheduled.
    Frames(3, 60.0);
    EXPECT_TRUE(fired.empty());
}

TEST_F(IntervalTimersTest, OneMinuteCanBeRaisedOnDemand) {
    // No frame is run: the call itself reaches the one-minute handlers, and the other two ticks
    // stay silent.
    ticks.OneMinute();
    EXPECT_EQ(fired, (std::vector<std::string>{"1min"}));
}

TEST_F(IntervalTimersTest, ARemovedHandlerHearsNothing) {
    int heard = 0;
    // The id returned by the add call is what removal needs. Four seconds then cover two periods
    // in which the handler would have been heard.
    const auto id = ticks.AddOnTwoSecond([&] { ++heard; });
    ticks.RemoveOnTwoSecond(id);
    Frames(4, 1.0);
    EXPECT_EQ(heard, 0);
}

}  // namespace
