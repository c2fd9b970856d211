// Sequences: where their tweens and callbacks sit on the timeline and how the timeline plays.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Tweener.h"
#include "support/LogCapture.h"

using namespace Engine;

namespace {

// Members are built in this order and destroyed in reverse: runtime needs clock, and tweener needs
// runtime.
class SequenceTest : public ::testing::Test {
protected:
    ManualClock clock;
    Runtime runtime{clock};
    TestSupport::LogCapture log;
    Scene& scene = runtime.Scenes().CreateScene("Level");
    Tweener tweener{runtime};
    float x = 0, y = 0, z = 0;
    std::vector<std::string> calls;

    // Holds v by reference, so v must outlive the tween. Linear easing lets the tests work out
    // values as plain fractions of the duration. Without a name no completion callback is set.
    Tween Move(float& v, float end, double duration, const char* name = nullptr) {
        auto t = tweener.To([&v] { return v; }, [&v](float n) { v = n; }, end, duration).SetEase(Ease::Linear);
        if (name) t.OnComplete([this, name] { calls.push_back(name); });
        return t;
    }
    std::function<void()> Note(std::string name) {
        return [this, name] { calls.push_back(name); };
    }
    void Frames(int count, double delta) {
        for (int i = 0; i < count; ++i) runtime.RunFrame(delta);
    }
};

TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbackPlaceThingsOnTheTimeline) {
    //  x: 0 -> 10 |-------- 0..1 --------|                 x: 10 -> 20 |---- 1.5..2.5 ----|
    //  y: 0 -> 4  |-- 0..0.5 --|         (joined)
    //  z: 0 -> 1        |-- 0.25..0.75 --|  (inserted)
    //  interval 1..1.5, callback "mark" at 1.5
    auto seq = tweener.CreateSequence();
    seq.Append(Move(x, 10, 1.0))
        .Join(Move(y, 4, 0.5))
        .AppendInterval(0.5)
        .AppendCallback(Note("mark"))
        .Insert(0.25, Move(z, 1, 0.5))
        .Append(Move(x, 20, 1.0));
    // Only the appended parts add length here: 1.0 + 0.5 + 1.0. The joined and inserted tweens end
    // inside the first second.
    EXPECT_DOUBLE_EQ(seq.Duration(), 2.5);

    struct Row {
        double at;
        float x, y, z;
        std::size_t marks;
    };
    const std::vector<Row> rows{
        {0.25, 2.5f, 2, 0, 0}, {0.5, 5, 4, 0.5f, 0}, {1.0, 10, 4, 1, 0},
        {1.5, 10, 4, 1, 1},    {2.0, 15, 4, 1, 1},   {2.5, 20, 4, 1, 1},
    };
    double now = 0;
    for (const auto& r : rows) {
        // Plays the quarter-second frames between two rows, for example 2 frames from 0.5 to 1.0.
        // Quarters are exact in binary, so the cast drops nothing.
        Frames(static_cast<int>((r.at - now) / 0.25), 0.25);
        now = r.at;
        SCOPED_TRACE("at " + std::to_string(r.at));
        // At 2.0 the second x tween is halfway and x is 15, so it must take its start value, 10,
        // when it begins playing. Taken at creation, when x was 0, it would give 10.
        EXPECT_FLOAT_EQ(x, r.x);
        EXPECT_FLOAT_EQ(y, r.y);
        EXPECT_FLOAT_EQ(z, r.z);
        EXPECT_EQ(calls.size(), r.marks);
    }
    EXPECT_TRUE(seq.IsComplete());
    EXPECT_EQ(tweener.ActiveCount(), 0u);
}

// One 10 s frame covers the whole 2 s timeline. The expected order follows where items start, with
// ties in the order they were added: "inserted early" ends at 0.5 but comes after "first", which
// also starts at 0 and was added before it.
TEST_F(SequenceTest, LongFramePlaysEverythingInTimelineOrder) {
    auto seq = tweener.CreateSequence();
    seq.Append(Move(x, 10, 1.0, "first"))
        .AppendCallback(Note("between"))
        .Append(Move(x, 30, 1.0, "second"))
        .OnComplete(Note("sequence"));
    seq.Insert(0, Move(y, 1, 0.5, "inserted early"));
    runtime.RunFrame(10);
    EXPECT_FLOAT_EQ(x, 30);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "inserted early", "between", "second", "sequence"}));
}

TEST_F(SequenceTest, DelayOfTheSequenceAndOfANestedTweenAddUp) {
    auto seq = tweener.CreateSequence();
    seq.Append(Move(x, 10, 1.0).SetDelay(0.5)).SetDelay(0.5);
    // 0.5 for the sequence's delay, 0.5 for the nested delay and 1.0 of movement. After 1.0 s x is
    // therefore still 0, and half a second later it is at 5.
    EXPECT_DOUBLE_EQ(seq.FullDuration(), 2.0);
    Frames(4, 0.25);
    EXPECT_FLOAT_EQ(x, 0);
    Frames(2, 0.25);
    EXPECT_FLOAT_EQ(x, 5);
}

TEST_F(SequenceTest, YoyoLoopPlaysTheTimelineBackwards) {
    auto seq = tweener.CreateSequence();
    seq.Append(Move(x, 10, 1.0)).AppendCallback(Note("end of pass"));
    seq.SetLoops(2, LoopType::Yoyo);
    // 1.5 s is half of the backward pass, so x is on its way down. The callback sits at the
    // turning point and must have run once, not once per direction.
    Frames(6, 0.25);
    EXPECT_FLOAT_EQ(x, 5);
    EXPECT_EQ(calls, (std::vector<std::string>{"end of pass"}));
    Frames(2, 0.25);
    EXPECT_FLOAT_EQ(x, 0);
    EXPECT_TRUE(seq.IsComplete());
}

TEST_F(SequenceTest, RestartLoopRewindsAndRunsCallbacksEachPass) {
    auto seq = tweener.CreateSequence();
    // The callback at 0.5 must not move the point where Append places the tween. The tween starts
    // at 0 and a pass lasts 1 s, which is why 1.25 s gives 2.5 in the second pass.
    seq.InsertCallback(0, Note("start")).InsertCallback(0.5, Note("middle")).Append(Move(x, 10, 1.0));
    seq.AppendCallback(Note("end"));
    seq.SetLoops(3);
    Frames(5, 0.25);
    EXPECT_FLOAT_EQ(x, 2.5);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "middle", "end", "start"}));
    Frames(7, 0.25);
    EXPECT_FLOAT_EQ(x, 10);
    // Three callbacks in each of three passes.
    EXPECT_EQ(calls.size(), 9u);
    EXPECT_TRUE(seq.IsComplete());
}

TEST_F(SequenceTest, KillTargetReachesTweensInsideSequences) {
    auto& a = scene.CreateObject("A");
    auto seq = tweener.CreateSequence();
    auto nested = tweener.MoveLocal(a, {10, 0}, 1.0);
    seq.Append(nested).Join(Move(x, 10, 1.0));
    runtime.RunFrame(0.25);
    // Only the nested tween has the object as its target, so one tween is killed. The sequence
    // goes on without it, and the joined x tween still reaches its end.
    EXPECT_EQ(tweener.KillTarget(a), 1);
    runtime.RunFrame(0.75);
    EXPECT_TRUE(nested.IsKilled());
    EXPECT_LT(a.GetTransform().localPosition.x, 10);
    EXPECT_FLOAT_EQ(x, 10);
    EXPECT_TRUE(seq.IsComplete());
}

TEST_F(SequenceTest, DestroyedTargetKillsTheSequence) {
    auto& panel = scene.CreateObject("Panel");
    bool completed = false;
    auto seq = tweener.CreateSequence(panel);
    seq.Append(Move(x, 10, 1.0)).OnComplete([&] { completed = true; });
    runtime.RunFrame(0.5);
    runtime.Destroy(panel);
    // This frame would have finished the sequence. x stays at 5, where it was when the panel was
    // destroyed, and the completion callback is not run.
    runtime.RunFrame(1.0);
    EXPECT_TRUE(seq.IsKilled());
    EXPECT_FALSE(completed);
    EXPECT_FLOAT_EQ(x, 5);
}

TEST_F(SequenceTest, ExceptionInANestedCallbackKillsTheWholeSequence) {
    auto seq = tweener.CreateSequence();
    auto nested = Move(x, 10, 0.5).OnComplete([] { throw std::runtime_error("nested failed"); });
    seq.Append(nested).Append(Move(y, 10, 0.5));
    // Four frames cover the full 1 s, so y would have reached 10 if the sequence had survived the
    // exception at 0.5.
    Frames(4, 0.25);
    EXPECT_TRUE(seq.IsKilled());
    EXPECT_TRUE(nested.IsKilled());
    EXPECT_FLOAT_EQ(y, 0);
    EXPECT_EQ(log.ExceptionTexts(), (std::vector<std::string>{"nested failed @ Tweener"}));
}

TEST_F(SequenceTest, OnlyAFreshSequenceTakesFreshTweens) {
    auto seq = tweener.CreateSequence();
    auto inSeq = Move(x, 1, 1.0);
    seq.Append(inSeq);
    EXPECT_THROW(tweener.CreateSequence().Append(inSeq), std::logic_error);  // already nested
    EXPECT_THROW(seq.Append(seq), std::logic_error);
    // Once nested, a tween's own settings are locked too, since its place on the timeline is
    // already fixed.
    EXPECT_THROW(inSeq.SetDelay(1), std::logic_error);

    auto outer = tweener.CreateSequence();
    outer.Append(seq);
    EXPECT_THROW(seq.Append(Move(y, 1, 1.0)), std::logic_error);  // inside another sequence

    auto started = Move(y, 1, 1.0);
    // This frame starts both the lone tween and the outer sequence, which the next two checks
    // depend on.
    runtime.RunFrame(0.25);
    EXPECT_THROW(tweener.CreateSequence().Append(started), std::logic_error);
    EXPECT_THROW(outer.AppendInterval(1), std::logic_error);  // playing
    // A negative position is a bad argument rather than a wrong state, so it raises a different
    // exception type.
    EXPECT_THROW(tweener.CreateSequence().Insert(-1, Move(z, 1, 1)), std::invalid_argument);
}

}  // namespace
