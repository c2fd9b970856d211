// Waiting for a tween: the wait ends with the tween's completion, and never outlasts the tween.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Runtime.h"
#include "platform/tween/Tweener.h"
#include "ui/AwaitTween.h"

using namespace Pebblefen;

namespace {

// The tweener runs on a runtime with a manual clock, so a tween moves only when a test calls
// RunFrame. The tweens made by Fade all drive the one shared value toward 1.
class AwaitTweenTest : public ::testing::Test {
protected:
    Engine::Tween Fade(double duration) {
        return tweener.To([this] { return value; }, [this](float v) { value = v; }, 1.0f, duration);
    }

    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::Tweener tweener{runtime};
    float value = 0;
};

TEST_F(AwaitTweenTest, KeepsWaitingUntilTheTweenCompletesAndReplacesItsCompletionAction) {
    bool earlierAction = false;
    auto tween = Fade(0.3).OnComplete([&] { earlierAction = true; });
    // The wait must be made after OnComplete, since it takes over the tween's completion action;
    // that is why earlierAction stays false.
    Ui::AwaitTween wait(tween);
    runtime.RunFrame(0.1);
    runtime.RunFrame(0.1);
    EXPECT_TRUE(wait.KeepWaiting());
    // Two frames covered 0.2 of the 0.3 seconds. Three more pass the end with room to spare, so
    // rounding in the sums of 0.1 cannot matter.
    for (int i = 0; i < 3; ++i) runtime.RunFrame(0.1);
    EXPECT_FALSE(wait.KeepWaiting());
    EXPECT_TRUE(wait.IsCompleted());
    EXPECT_FALSE(earlierAction);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(AwaitTweenTest, AKilledTweenEndsTheWaitWithoutCompleting) {
    auto tween = Fade(1.0);
    Ui::AwaitTween wait(tween);
    runtime.RunFrame(0.1);
    tween.Kill();
    EXPECT_FALSE(wait.KeepWaiting());
    // A killed tween also ends the wait, so only IsCompleted tells a caller whether it really
    // finished.
    EXPECT_FALSE(wait.IsCompleted());
}

TEST_F(AwaitTweenTest, ATweenHandleThatRefersToNoTweenIsNoWait) {
    Ui::AwaitTween wait{Engine::Tween()};
    EXPECT_FALSE(wait.KeepWaiting());
}

TEST_F(AwaitTweenTest, ATweenCompletingAfterTheWaitIsGoneIsHarmless) {
    auto tween = Fade(0.2);
    { Ui::AwaitTween wait(tween); }
    // The tween completes only here, after the wait has been destroyed, so its completion must not
    // reach into the dead object.
    for (int i = 0; i < 4; ++i) runtime.RunFrame(0.1);
    EXPECT_TRUE(tween.IsComplete());
}

TEST_F(AwaitTweenTest, CompletedEndsTheWaitAtOnce) {
    Ui::AwaitTween wait(Fade(5.0));
    // No frame has run, so the five-second tween has not ended by itself.
    wait.Completed();
    EXPECT_FALSE(wait.KeepWaiting());
}

}  // namespace
