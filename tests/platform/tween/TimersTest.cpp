// The timer utility: when timers fire, in what order, and how they end.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Timer.h"
#include "platform/tween/TimerManager.h"
#include "platform/tween/Timers.h"
#include "support/LogCapture.h"

using namespace Engine;

namespace {

// An empty component, there only to supply a lifetime that a timer can be tied to.
struct Owner : Component {};

// Every test drives time by hand through RunFrame, so firing times are exact. runtime must be
// declared before timers, which is built from it.
class TimersTest : public ::testing::Test {
protected:
    ManualClock clock;
    Runtime runtime{clock};
    TestSupport::LogCapture log;
    Scene& level = runtime.Scenes().CreateScene("Level");
    Timers timers{runtime};
    std::vector<std::string> fired;

    std::function<void()> Note(std::string name) {
        return [this, name] { fired.push_back(name); };
    }
    // times is held by reference and must outlive the timers. It receives the game time of the
    // frame in which the callback runs.
    std::function<void()> NoteTime(std::vector<double>& times) {
        return [this, &times] { times.push_back(runtime.GetTime().time); };
    }
    void Frames(int count, double delta) {
        for (int i = 0; i < count; ++i) runtime.RunFrame(delta);
    }
};

// "second" is due at 0.75, earlier than "first", but both are due in this one frame, where
// registration order decides and not the due time.
TEST_F(TimersTest, DueTimersFireInRegistrationOrder) {
    timers.Register(1.0, Note("first"));
    timers.Register(0.75, Note("second"));
    timers.Register(1.0, Note("third"));
    timers.Register(1.5, Note("later"));
    runtime.RunFrame(1.0);
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(TimersTest, OneShotFiresWhenItsDurationIsReachedThenIsDone) {
    auto t = timers.Register(1.0, Note("done"));
    Frames(3, 0.25);
    EXPECT_TRUE(fired.empty());
    // Three quarters of a second have passed. The next frame reaches exactly 1.0, and reaching the
    // duration is enough to fire.
    EXPECT_DOUBLE_EQ(t->Remaining(), 0.25);
    runtime.RunFrame(0.25);
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_TRUE(t->IsDone());
    EXPECT_TRUE(t->IsCompleted());
    Frames(4, 1.0);
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(TimersTest, FramesThatSumToTheDurationFireIt) {
    // Ten frames of a tenth add up to a hair under one second.
    timers.Register(1.0, Note("done"));
    // Added as doubles the frames give 0.9999999999999999, so the due check has to accept a tiny
    // shortfall.
    Frames(10, 0.1);
    EXPECT_EQ(fired.size(), 1u);
}

// The update callback also runs in the firing frame, with the full 1.0, and before the completion
// callback.
TEST_F(TimersTest, OnUpdateGetsTheElapsedTimeAtEachCheckBeforeFiring) {
    std::vector<std::string> calls;
    timers.Register(
        1.0, [&] { calls.push_back("complete"); }, [&](double elapsed) { calls.push_back(std::to_string(elapsed)); });
    Frames(2, 0.5);
    EXPECT_EQ(calls, (std::vector<std::string>{std::to_string(0.5), std::to_string(1.0), "complete"}));
}

// The inner timer has zero duration and would be due at once. Leaving it for the next frame means
// a callback that keeps registering such timers cannot hold up the current check.
TEST_F(TimersTest, TimerRegisteredDuringTheCheckIsFirstCheckedNextFrame) {
    timers.Register(0.25, [&] {
        fired.push_back("outer");
        timers.Register(0.0, Note("inner"));
    });
    runtime.RunFrame(0.25);
    EXPECT_EQ(fired, (std::vector<std::string>{"outer"}));
    runtime.RunFrame(0.25);
    EXPECT_EQ(fired, (std::vector<std::string>{"outer", "inner"}));
}

// Timers are checked after the Update hooks, so a zero-length timer made in a hook fires in that
// same frame. The test on t keeps the hook to a single registration.
TEST_F(TimersTest, TimerRegisteredEarlierInTheFrameIsCheckedThatFrame) {
    std::shared_ptr<Timer> t;
    auto hook = runtime.AddFrameHook(FramePhase::Update, [&] {
        if (!t) t = timers.Register(0.0, Note("same frame"));
    });
    runtime.RunFrame(0.25);
    EXPECT_EQ(fired, (std::vector<std::string>{"same frame"}));
}

TEST_F(TimersTest, LoopedTimerRestartsFromTheFiringFrameSoDriftAccumulates) {
    std::vector<double> times;
    timers.Register(1.0, NoteTime(times), {}, true);
    Frames(9, 0.375);
    EXPECT_EQ(times, (std::vector<double>{1.125, 2.25, 3.375}));
}

// 2.5 s holds two full periods, but the timer fires once and the missed one is dropped. Its
// elapsed time is 0 again, so the next firing comes at 3.5.
TEST_F(TimersTest, LongFrameFiresALoopedTimerOnceAndRestartsFromThatFrame) {
    std::vector<double> times;
    auto t = timers.Register(1.0, NoteTime(times), {}, true);
    runtime.RunFrame(2.5);
    EXPECT_EQ(times, (std::vector<double>{2.5}));
    EXPECT_DOUBLE_EQ(t->Elapsed(), 0.0);
    Frames(2, 0.5);
    EXPECT_EQ(times, (std::vector<double>{2.5, 3.5}));
}

TEST_F(TimersTest, RealTimeTimerRunsWhileTimeScaleIsZero) {
    runtime.SetTimeScale(0);
    auto game = timers.Register(1.0, Note("game"));
    // The last argument selects real time. At time scale 0 this timer still gets 2 s from the four
    // frames, while the game timer stays at 0 until the scale is restored.
    auto real = timers.Register(1.0, Note("real"), {}, false, true);
    Frames(4, 0.5);
    EXPECT_EQ(fired, (std::vector<std::string>{"real"}));
    EXPECT_DOUBLE_EQ(game->Elapsed(), 0.0);
    runtime.SetTimeScale(1);
    runtime.RunFrame(1.0);
    EXPECT_EQ(fired, (std::vector<std::string>{"real", "game"}));
}

TEST_F(TimersTest, CancelledTimerNeverFires) {
    auto kept = timers.Register(1.0, Note("kept"));
    auto dropped = timers.Register(1.0, Note("dropped"));
    runtime.RunFrame(0.5);
    timers.Cancel(dropped);
    // Cancelling a null timer must be accepted and do nothing.
    timers.Cancel(nullptr);
    runtime.RunFrame(1.0);
    EXPECT_EQ(fired, (std::vector<std::string>{"kept"}));
    EXPECT_TRUE(dropped->IsDone());
    EXPECT_TRUE(dropped->IsCancelled());
    // Elapsed time freezes at the moment of cancelling, although another second has been played.
    EXPECT_DOUBLE_EQ(dropped->Elapsed(), 0.5);
}

TEST_F(TimersTest, CallbackCancellingALaterTimerStopsItInTheSameFrame) {
    // Declared first and captured by reference, because the callback that cancels it is registered
    // before the second timer exists.
    std::shared_ptr<Timer> second;
    timers.Register(1.0, [&] {
        fired.push_back("first");
        second->Cancel();
    });
    second = timers.Register(1.0, Note("second"));
    // Both timers are due in this frame, so the cancellation must be noticed during the check that
    // is already under way.
    runtime.RunFrame(1.0);
    EXPECT_EQ(fired, (std::vector<std::string>{"first"}));
}

TEST_F(TimersTest, PausedTimerHoldsItsElapsedTimeUntilResumed) {
    auto t = timers.Register(1.0, Note("done"));
    runtime.RunFrame(0.5);
    t->Pause();
    // Six seconds pass while paused and none of them count. After resuming, the timer needs only
    // the remaining 0.5 s.
    Frames(3, 2.0);
    EXPECT_TRUE(fired.empty());
    EXPECT_DOUBLE_EQ(t->Elapsed(), 0.5);
    t->Resume();
    runtime.RunFrame(0.25);
    EXPECT_TRUE(fired.empty());
    runtime.RunFrame(0.25);
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(TimersTest, TimerWhoseOwnerExpiredEndsWithoutCallingBack) {
    auto token = std::make_shared<int>(0);
    auto byToken = timers.Register(1.0, Note("token"), {}, false, false, token);
    auto& owner = level.CreateObject("Owner").AddComponent<Owner>();
    auto byComponent = timers.Register(1.0, Note("component"), {}, true, false, owner.Lifetime());
    // The timer must not keep the token alive itself, or dropping this reference would not expire
    // it.
    token.reset();
    runtime.Destroy(owner);
    runtime.RunFrame(0.5);  // the component is released at the end of this frame
    // By now 1.5 s have passed, so both timers would be due. An expired owner ends even the looped
    // one without a call.
    runtime.RunFrame(1.0);
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(byToken->IsOwnerDestroyed());
    EXPECT_TRUE(byComponent->IsDone());
}

// Two separate Timers objects must find the same manager, so its count covers the registrations of
// both. Timers without callbacks are accepted.
TEST_F(TimersTest, ManagerLivesOnOneSceneObjectSharedByRegistrations) {
    Timers other(runtime);
    timers.Register(1.0, {});
    other.Register(1.0, {});
    int managers = 0;
    for (auto& root : level.Roots()) managers += root->Name() == "TimerManager" ? 1 : 0;
    EXPECT_EQ(managers, 1);
    EXPECT_EQ(timers.Manager(), other.Manager());
    EXPECT_EQ(timers.Manager()->Count(), 2u);
}

TEST_F(TimersTest, UnloadingTheManagersSceneEndsItsTimersAndTheNextRegistrationMakesANewOne) {
    auto& next = runtime.Scenes().CreateScene("Next");
    // The first registration creates the manager, and it goes into "Level" although "Next" already
    // exists.
    auto old = timers.Register(1.0, Note("old"));
    ASSERT_NE(level.Find("TimerManager"), nullptr);
    EXPECT_EQ(next.Find("TimerManager"), nullptr);

    runtime.Scenes().UnloadScene("Level");
    runtime.RunFrame(2.0);
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(old->IsCancelled());
    // The manager goes with its scene, so the pointer becomes null until the next registration
    // builds another in the scene that is left.
    EXPECT_EQ(timers.Manager(), nullptr);

    timers.Register(1.0, Note("new"));
    EXPECT_NE(next.Find("TimerManager"), nullptr);
    runtime.RunFrame(1.0);
    EXPECT_EQ(fired, (std::vector<std::string>{"new"}));
}

TEST_F(TimersTest, CallbackExceptionEndsTheFrameCheckAndTheLoopedTimerFiresAgainNextFrame) {
    int loopCalls = 0;
    timers.Register(
        1.0,
        [&] {
            ++loopCalls;
            fired.push_back("loop@" + std::to_string(runtime.GetTime().time));
            // Throws on the first call only. A looped timer restarts after its callback returns,
            // so this call leaves it due.
            if (loopCalls == 1) throw std::runtime_error("tick failed");
        },
        {}, true);
    timers.Register(1.0, Note("after"));

    runtime.RunFrame(1.0);  // the loop raises: "after" is not looked at this frame
    EXPECT_EQ(fired, (std::vector<std::string>{"loop@" + std::to_string(1.0)}));
    ASSERT_EQ(log.ExceptionTexts().size(), 1u);
    EXPECT_EQ(log.ExceptionTexts()[0], "tick failed @ TimerManager");

    runtime.RunFrame(0.25);  // the loop kept its start: due again, and "after" is checked
    EXPECT_EQ(fired,
              (std::vector<std::string>{"loop@" + std::to_string(1.0), "loop@" + std::to_string(1.25), "after"}));

    Frames(3, 0.25);  // restarted at 1.25: next due at 2.25
    EXPECT_EQ(loopCalls, 2);
    // Time is now 2.25, one second after the call that succeeded.
    runtime.RunFrame(0.25);
    EXPECT_EQ(loopCalls, 3);
    EXPECT_EQ(log.ExceptionTexts().size(), 1u);
}

// Unlike a looped timer, a one-shot counts as completed even if its callback throws, so two more
// frames bring no second call.
TEST_F(TimersTest, OneShotWhoseCallbackThrowsHasFiredAndIsDone) {
    int calls = 0;
    auto t = timers.Register(1.0, [&] {
        ++calls;
        throw std::runtime_error("once is enough");
    });
    Frames(3, 1.0);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(t->IsCompleted());
    EXPECT_EQ(log.ExceptionTexts().size(), 1u);
}

}  // namespace

TEST_F(TimersTest, StatisticsCountRegistrationsAndFiringsOnlyWhileOn) {
    EXPECT_FALSE(timers.StatisticsEnabled());
    // Registered and fired while statistics are off, so this timer appears in neither count below.
    timers.Register(0.5, Note("uncounted"));
    runtime.RunFrame(1.0);

    timers.SetStatisticsEnabled(true);
    timers.Register(0.5, Note("once"));
    timers.Register(0.5, Note("looped"), {}, /*looped*/ true);
    timers.Register(5.0, Note("not yet"));
    Frames(2, 0.5);
    EXPECT_EQ(timers.GetStatistics().Registered, 3u);
    EXPECT_EQ(timers.GetStatistics().Fired, 3u);  // "once" and "looped" twice

    timers.SetStatisticsEnabled(false);
    // Switching off stops the counting but keeps the totals, which stay at 3.
    runtime.RunFrame(0.5);  // "looped" fires uncounted
    EXPECT_EQ(timers.GetStatistics().Fired, 3u);
    EXPECT_EQ(timers.GetStatistics().Registered, 3u);
    // The uncounted timer, the three counted firings and the last one of "looped".
    EXPECT_EQ(fired.size(), 5u);
}
