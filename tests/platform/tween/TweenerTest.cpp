// Single tweens: timing, loops, clocks, killing and the way they end.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/async/Scheduler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Tweener.h"
#include "support/LogCapture.h"

using namespace Engine;

namespace {

// Steps a Runtime with hand-picked frame lengths and checks the animated value, the tween's handle
// and the callbacks it made. Time moves only when a test runs a frame, so the expected numbers are
// plain arithmetic on the deltas given. Most tests animate the fixture's `value` through its
// helper; those that need a second tween or another value type go to the tweener directly with a
// local of their own. The last tests cover the ways a tween ends other than by finishing: a kill,
// a dead target, a throwing callback and a dropped tweener.
struct Panel : Component {};

class TweenerTest : public ::testing::Test {
protected:
    // The order of these members matters: runtime is built from clock, and scene and tweener from
    // runtime. Destruction runs the other way, so the tweener goes while its runtime still exists.
    ManualClock clock;
    Runtime runtime{clock};
    TestSupport::LogCapture log;
    Scene& scene = runtime.Scenes().CreateScene("Level");
    Tweener tweener{runtime};
    float value = 0;

    // value: from whatever it holds when the tween starts to `end`, linearly.
    Tween Value(float end, double duration, TweenTarget target = {}) {
        // Linear easing makes expected values proportional to elapsed time. A test can still
        // replace it on the returned handle, as the OutQuad one does.
        return tweener.To([this] { return value; }, [this](float v) { value = v; }, end, duration, target)
            .SetEase(Ease::Linear);
    }
    void Frames(int count, double delta) {
        for (int i = 0; i < count; ++i) runtime.RunFrame(delta);
    }
};

TEST_F(TweenerTest, DelayKeepsTheValueAndTheStartIsReadWhenItEnds) {
    value = 5;
    auto t = Value(15, 1.0).SetDelay(0.5);
    runtime.RunFrame(0.25);
    value = 7;  // something else moves it during the delay
    runtime.RunFrame(0.25);
    EXPECT_FLOAT_EQ(value, 7);
    // The delay ended with the value at 7, so half the duration gives 7 + (15 - 7) * 0.5 = 11. A
    // start read when the tween was made would give 10.
    runtime.RunFrame(0.5);
    EXPECT_FLOAT_EQ(value, 11);
    runtime.RunFrame(0.5);
    EXPECT_FLOAT_EQ(value, 15);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_EQ(tweener.ActiveCount(), 0u);
}

TEST_F(TweenerTest, FramesThatSumToTheDurationEndExactlyOnTheEndValue) {
    auto t = Value(3, 1.0).SetEase(Ease::OutQuad);
    // Adding 0.1 ten times in double gives 0.9999999999999999, just under 1.0, yet the tween has
    // to be complete after the tenth frame.
    Frames(10, 0.1);
    EXPECT_EQ(value, 3.0f);
    EXPECT_TRUE(t.IsComplete());
}

// Legend: a 0 -> 10 linear tween of 1 s with `loops` passes of `type`, looked at `at` seconds in
// (frames of 0.25 s): the value and whether it is still playing.
struct LoopCase {
    // Passes in all, not repeats after the first: 2 plays for 2 s. With -1 the tween is still
    // playing after ten passes.
    int loops;
    LoopType type;
    double at;
    float expected;
    bool active;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of LoopCase.
void PrintTo(const LoopCase& c, std::ostream* os) {
    *os << c.loops << (c.type == LoopType::Yoyo ? " yoyo" : " restart") << " at " << c.at;
}

class TweenLoops : public TweenerTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, ValueAtTime) {
    const auto& c = GetParam();
    auto t = Value(10, 1.0).SetLoops(c.loops, c.type);
    // The cast truncates, so `at` has to be a multiple of 0.25: 1.25 gives 5 frames, but 1.3 would
    // also give 5 and be checked too early.
    Frames(static_cast<int>(c.at / 0.25), 0.25);
    EXPECT_FLOAT_EQ(value, c.expected);
    EXPECT_EQ(t.IsActive(), c.active);
}

// Every second Yoyo pass runs backwards: at 1.25 s it is a quarter into pass two, so 10 - 2.5 =
// 7.5, where Restart gives 2.5. An even number of Yoyo passes therefore ends on 0 and an odd
// number on 10.
INSTANTIATE_TEST_SUITE_P(
    Passes, TweenLoops,
    ::testing::Values(LoopCase{2, LoopType::Restart, 0.5, 5, true}, LoopCase{2, LoopType::Restart, 1.25, 2.5, true},
                      LoopCase{2, LoopType::Restart, 2.0, 10, false}, LoopCase{2, LoopType::Yoyo, 1.25, 7.5, true},
                      LoopCase{2, LoopType::Yoyo, 2.0, 0, false}, LoopCase{3, LoopType::Yoyo, 2.5, 5, true},
                      LoopCase{3, LoopType::Yoyo, 3.0, 10, false}, LoopCase{-1, LoopType::Restart, 10.25, 2.5, true},
                      LoopCase{-1, LoopType::Yoyo, 11.25, 7.5, true}));

TEST_F(TweenerTest, OnUpdateRunsEachStepAndOnCompleteOnceAtTheEnd) {
    std::vector<std::string> calls;
    Value(10, 0.5)
        .OnUpdate([&] { calls.push_back("update " + std::to_string(static_cast<int>(value))); })
        .OnComplete([&] { calls.push_back("complete"); });
    // The tween is over after two frames; the other two show that neither callback runs again.
    Frames(4, 0.25);
    EXPECT_EQ(calls, (std::vector<std::string>{"update 5", "update 10", "complete"}));
}

TEST_F(TweenerTest, RealTimeTweenPlaysWhileTheGameIsPaused) {
    float other = 0;
    Value(10, 1.0).SetRealTime();
    tweener.To([&] { return other; }, [&](float v) { other = v; }, 10.0f, 1.0);
    // With a scale of 0 the ordinary tween gets no time at all, while the real-time one still
    // covers its full second in two frames of 0.5.
    runtime.SetTimeScale(0);
    Frames(2, 0.5);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_FLOAT_EQ(other, 0);
}

TEST_F(TweenerTest, TweenMadeDuringAStepIsFirstSteppedNextFrame) {
    float second = 0;
    Value(1, 0.25).OnComplete(
        [&] { tweener.To([&] { return second; }, [&](float v) { second = v; }, 10.0f, 1.0).SetEase(Ease::Linear); });
    runtime.RunFrame(0.25);
    // The finished tween is no longer counted, so the one left is the tween its OnComplete has
    // just made.
    EXPECT_EQ(tweener.ActiveCount(), 1u);
    EXPECT_FLOAT_EQ(second, 0);
    runtime.RunFrame(0.5);  // its clock started when it was made
    EXPECT_FLOAT_EQ(second, 5);
}

TEST_F(TweenerTest, PausedTweenHoldsItsPlaceUntilPlayed) {
    auto t = Value(10, 1.0);
    runtime.RunFrame(0.25);
    t.Pause();
    // Four seconds pass here, more than the whole duration. None of it is caught up after Play():
    // the next 0.25 s takes the value from 2.5 to 5.
    Frames(4, 1.0);
    EXPECT_FLOAT_EQ(value, 2.5);
    t.Play();
    runtime.RunFrame(0.25);
    EXPECT_FLOAT_EQ(value, 5);
}

TEST_F(TweenerTest, KillStopsWhereItIsWithoutCallbacks) {
    bool completed = false;
    auto t = Value(10, 1.0).OnComplete([&] { completed = true; });
    runtime.RunFrame(0.5);
    tweener.Kill(t);
    runtime.RunFrame(1.0);
    EXPECT_FLOAT_EQ(value, 5);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(t.IsKilled());
    EXPECT_FALSE(t.IsComplete());
}

TEST_F(TweenerTest, KillWithCompleteJumpsToTheEndAndCompletes) {
    int completed = 0;
    // The end of three Yoyo passes is 10, because the last one runs forwards; with two passes the
    // jump would land on 0.
    auto t = Value(10, 1.0).SetLoops(3, LoopType::Yoyo).OnComplete([&] { ++completed; });
    runtime.RunFrame(0.5);
    tweener.Kill(t, true);
    // A further frame shows that the completed tween is not stepped or completed a second time.
    runtime.RunFrame(1.0);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_EQ(tweener.ActiveCount(), 0u);
}

TEST_F(TweenerTest, KillTargetKillsThatTargetsTweensOnly) {
    auto& a = scene.CreateObject("A");
    auto& b = scene.CreateObject("B");
    auto& panel = a.AddComponent<Panel>();
    auto moveA = tweener.MoveLocal(a, {10, 0}, 1.0);
    auto scaleA = tweener.ScaleLocal(a, {2, 2}, 1.0);
    auto byToken = Value(10, 1.0, panel.Lifetime());
    auto moveB = tweener.MoveLocal(b, {10, 0}, 1.0);
    runtime.RunFrame(0.25);

    // The count is 2 and not 3: the tween tied to the panel is a separate target, although the
    // panel sits on this object.
    EXPECT_EQ(tweener.KillTarget(a), 2);
    EXPECT_EQ(tweener.KillTarget(panel), 1);  // the component and its Lifetime() token are one target
    // An empty target matches nothing rather than everything; moveB is still playing afterwards.
    EXPECT_EQ(tweener.KillTarget(TweenTarget()), 0);
    runtime.RunFrame(0.25);
    EXPECT_TRUE(moveA.IsKilled());
    EXPECT_TRUE(scaleA.IsKilled());
    EXPECT_TRUE(byToken.IsKilled());
    EXPECT_TRUE(moveB.IsActive());
    EXPECT_GT(b.GetTransform().localPosition.x, a.GetTransform().localPosition.x);
}

TEST_F(TweenerTest, DestroyedTargetKillsItsTweenWithoutCallbacks) {
    auto& coin = scene.CreateObject("Coin");
    bool completed = false;
    auto move = tweener.MoveLocal(coin, {10, 0}, 1.0).OnComplete([&] { completed = true; });
    auto token = std::make_shared<int>(0);
    auto byToken = Value(10, 1.0, token);
    runtime.RunFrame(0.25);
    runtime.Destroy(coin);
    // This drops the test's only reference, so the tween ends only if it does not keep its target
    // alive itself.
    token.reset();
    runtime.RunFrame(1.0);
    EXPECT_TRUE(move.IsKilled());
    EXPECT_TRUE(byToken.IsKilled());
    EXPECT_FALSE(completed);
    EXPECT_FLOAT_EQ(value, 2.5);
    EXPECT_TRUE(log.ExceptionTexts().empty());
}

TEST_F(TweenerTest, TransformHelpersMoveScaleAndRotate) {
    auto& coin = scene.CreateObject("Coin");
    coin.GetTransform().localPosition = {2, 4};
    tweener.MoveLocal(coin, {4, 8}, 1.0).SetEase(Ease::Linear);
    tweener.ScaleLocal(coin, {3, 3}, 1.0).SetEase(Ease::Linear);
    tweener.RotateLocal(coin, 90, 1.0).SetEase(Ease::Linear);
    // The three tweens share one object and run side by side without replacing each other.
    // Halfway, scale is (1 + 3) / 2 = 2 and rotation 90 / 2 = 45.
    runtime.RunFrame(0.5);
    const auto& tr = coin.GetTransform();
    EXPECT_EQ(tr.localPosition, (Vec2{3, 6}));
    EXPECT_EQ(tr.localScale, (Vec2{2, 2}));
    EXPECT_FLOAT_EQ(tr.localRotation, 45);
}

TEST_F(TweenerTest, ColorTweenBlendsEveryChannel) {
    Color tint = Color::Black();
    // Alpha is blended like the other channels: it falls from 1 in Black to 0, so it is 0.5
    // halfway.
    tweener.To([&] { return tint; }, [&](Color c) { tint = c; }, Color{1, 0.5f, 0, 0}, 1.0).SetEase(Ease::Linear);
    runtime.RunFrame(0.5);
    EXPECT_EQ(tint, (Color{0.5f, 0.25f, 0, 0.5f}));
}

TEST_F(TweenerTest, CallbackExceptionIsLoggedAndKillsOnlyThatTween) {
    auto failing = Value(10, 1.0).OnUpdate([] { throw std::runtime_error("bad setter"); });
    float other = 0;
    auto healthy = tweener.To([&] { return other; }, [&](float v) { other = v; }, 10.0f, 1.0);
    runtime.RunFrame(0.5);
    EXPECT_TRUE(failing.IsKilled());
    EXPECT_EQ(log.ExceptionTexts(), (std::vector<std::string>{"bad setter @ Tweener"}));
    runtime.RunFrame(0.5);
    // Two frames of 0.5 fill its one second, so the frame in which the other tween threw still
    // counted for this one.
    EXPECT_TRUE(healthy.IsComplete());
}

TEST_F(TweenerTest, BadArgumentsAreRejected) {
    auto get = [&] { return value; };
    auto set = [&](float v) { value = v; };
    EXPECT_THROW(tweener.To(get, set, 1.0f, -1.0), std::invalid_argument);
    EXPECT_THROW(tweener.To(std::function<float()>(), set, 1.0f, 1.0), std::invalid_argument);
    // -1 is a valid loop count, which makes -2 the first negative value to be refused.
    EXPECT_THROW(Value(1, 1).SetLoops(-2), std::invalid_argument);
    EXPECT_THROW(Value(1, 1).SetDelay(-1), std::invalid_argument);
}

// The tween is taken by value so that the coroutine frame holds its own handle while suspended.
// The scheduler and the results are references, so the caller has to keep both alive until the
// task ends. The awaited result is true for a completed tween and false for a killed one.
Async::Task<void> AwaitTween(Async::Scheduler& s, Tween t, std::vector<bool>& out) {
    out.push_back(co_await t.Completion(s));
}

TEST_F(TweenerTest, CompletionResumesAnAsyncChainWithHowTheTweenEnded) {
    std::vector<bool> results;
    auto finishes = Value(1, 0.5);
    float other = 0;
    auto killed = tweener.To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 5.0);
    auto& s = runtime.Scheduler();
    auto first = s.Start(AwaitTween(s, finishes, results));
    auto second = s.Start(AwaitTween(s, killed, results));
    Frames(2, 0.5);
    EXPECT_EQ(results, (std::vector<bool>{true}));
    killed.Kill();
    // The frame gives the scheduler a turn to resume the waiting chain before the results are
    // read.
    runtime.RunFrame(0.5);
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_TRUE(second.IsCompleted());
}

TEST_F(TweenerTest, DroppingTheTweenerKillsWhatIsLeft) {
    auto t = Value(10, 1.0);
    {
        Tweener local(runtime);
        auto mine = local.To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0);
        // The handle is copied out so that it can still be asked after its tweener has gone. The
        // first tween loses its handle here but stays with the fixture's tweener.
        t = mine;
    }
    EXPECT_TRUE(t.IsKilled());
    // Runs a frame once the local tweener is destroyed: by then the runtime must no longer try to
    // step it.
    runtime.RunFrame(0.5);
}

}  // namespace
