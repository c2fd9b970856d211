// The tween registry by owner and the small animations built on it: the shake's timing and its
// switch, the hover, the pulse and the spin, and what is left when an owner is cancelled or its
// element destroyed (nothing: no tween, no callback).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <vector>

#include "framework/ui/AnimateHover.h"
#include "framework/ui/AnimateScaleUpDown.h"
#include "framework/ui/AnimateShake.h"
#include "framework/ui/AnimationManager.h"
#include "framework/ui/UISlowlyRotate.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Tweener.h"

namespace {

using namespace Pebblefen::Framework::Ui;

// Has no behaviour; it exists to be an owner that tweens are registered under.
struct Owner : Engine::Component {};

class AnimationTest : public ::testing::Test {
protected:
    // The order of these members matters: the runtime takes the clock, and the scene and the
    // tweener take the runtime. They are destroyed in reverse.
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::Scene& scene = runtime.Scenes().CreateScene("UserInterface");
    std::shared_ptr<Engine::Tweener> tweener = std::make_shared<Engine::Tweener>(runtime);
    std::shared_ptr<AnimationManager> animations = std::make_shared<AnimationManager>();
    float value = 0;
    int completed = 0;

    // Each tween made here drives the same `value` and adds to the same `completed`, so tests
    // count endings over all of them. It starts from whatever `value` holds at the time.
    Engine::Tween Value(float end, double duration) {
        return tweener->To([this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetEase(Engine::Ease::Linear)
            .OnComplete([this] { ++completed; });
    }
    // Frames of 1/100 s up to `seconds` more.
    void Run(double seconds) {
        // Rounds because products such as 0.29 * 100 come out just under the whole number, and a
        // plain cast would run 28 frames instead of 29.
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 100)); i < n; ++i) runtime.RunFrame(0.01);
    }
    template <class T>
    T& Animated(Engine::GameObject& object) {
        auto& c = object.AddComponent<T>();
        // Hands over the registry and the tweener by hand. This has to happen before the first
        // frame, when the component starts to animate.
        c.Construct(animations, tweener);
        return c;
    }
};

// Cancel and Clear, case by case: what still plays afterwards and whether any callback ran.
struct CancelCase {
    const char* name;
    // A plain function pointer is enough, as the lambdas in the table capture nothing.
    void (*act)(AnimationManager&, const Engine::Object* a, const Engine::Object* b);
    bool aPlays, bPlays;
};

const CancelCase kCancelCases[] = {
    {"cancel one owner", [](AnimationManager& m, auto* a, auto*) { m.Cancel(a); }, false, true},
    {"cancel twice", [](AnimationManager& m, auto* a, auto*) { m.Cancel(a), m.Cancel(a); }, false, true},
    {"cancel an owner that never added",
     [](AnimationManager& m, auto*, auto*) { m.Cancel(reinterpret_cast<const Engine::Object*>(&m)); }, true, true},
    {"cancel no owner", [](AnimationManager& m, auto*, auto*) { m.Cancel(nullptr); }, true, true},
    {"clear", [](AnimationManager& m, auto*, auto*) { m.Clear(); }, false, false},
    {"dispose", [](AnimationManager& m, auto*, auto*) { m.Dispose(); }, false, false},
};

class CancelTable : public AnimationTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CancelTable, StopsExactlyTheOwnersTweensWithoutCallbacks) {
    auto& a = scene.CreateObject("A").AddComponent<Owner>();
    auto& b = scene.CreateObject("B").AddComponent<Owner>();
    float other = 0;
    auto a1 = Value(10, 1), a2 = Value(10, 2);
    // Drives its own variable and has no completion callback, so `completed` counts the tweens of
    // owner a alone.
    auto b1 = tweener->To([&] { return other; }, [&](float v) { other = v; }, 10.0f, 1);
    animations->AddAnimation(&a, a1);
    animations->AddAnimation(&a, a2);
    animations->AddAnimation(&b, b1);
    // The tweens last 1, 2 and 1 s, so all three are halfway or less when the action strikes. The
    // 2 s after it pass the longest one, and whatever was left alone has ended by then.
    Run(0.5);
    GetParam().act(*animations, &a, &b);
    Run(2);
    EXPECT_EQ(a1.IsComplete(), GetParam().aPlays);
    EXPECT_EQ(a2.IsComplete(), GetParam().aPlays);
    EXPECT_EQ(b1.IsComplete(), GetParam().bPlays);
    EXPECT_EQ(completed, GetParam().aPlays ? 2 : 0);
    // Owner a is still known although its tweens have ended: ended tweens are dropped when new
    // ones are added, and none was.
    EXPECT_EQ(animations->IsKnown(&a), GetParam().aPlays);
}

// Test names allow letters, digits and underscores, so "cancel one owner" becomes
// cancel_one_owner. The cast keeps a negative char away from isalnum, where it is undefined.
INSTANTIATE_TEST_SUITE_P(Cases, CancelTable, ::testing::ValuesIn(kCancelCases), [](const auto& p) {
    std::string name = p.param.name;
    for (auto& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

// Cancelling must not turn a completed tween into a killed one, nor run its callback a second
// time.
TEST_F(AnimationTest, CancellingATweenThatEndedChangesNothing) {
    auto& a = scene.CreateObject("A").AddComponent<Owner>();
    auto t = Value(4, 0.1);
    animations->AddAnimation(&a, t);
    Run(0.5);
    animations->Cancel(&a);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsKilled());
    EXPECT_EQ(completed, 1);
}

TEST_F(AnimationTest, EndedTweensAndDestroyedOwnersAreDroppedAsNewTweensCome) {
    auto& keeper = scene.CreateObject("Keeper").AddComponent<Owner>();
    auto& gone = scene.CreateObject("Gone");
    auto& goneOwner = gone.AddComponent<Owner>();
    // Lasts 5 s while the loop below takes 1 s, so it is still playing when its owner is
    // destroyed.
    auto orphan = Value(1, 5);
    animations->AddAnimation(&goneOwner, orphan);
    for (int i = 0; i < 50; ++i) {
        animations->AddAnimation(&keeper, Value(1, 0.01));
        // Two frames for a tween of one frame's length, giving each time to end before the next is
        // added.
        Run(0.02);
    }
    runtime.Destroy(gone);
    runtime.RunFrame(0.01);
    // This last call is what triggers the clean-up. Without it the registry would hold two owners
    // and 51 tweens for the keeper.
    animations->AddAnimation(&keeper, Value(1, 1));
    EXPECT_EQ(animations->OwnerCount(), 1u);
    EXPECT_EQ(animations->ActiveCount(&keeper), 1u);
    EXPECT_TRUE(orphan.IsKilled());  // its owner went without cancelling: killed, not left playing
}

// The shake's angle over time, with the defaults: the first shake 6 s after the start, the next
// 6 s after that. Between samples the angle moves along straight lines.
struct ShakeSample {
    double at;
    float degrees;
};
// The second shake begins at 12, not 12.48: the wait is counted from start to start, not from the
// end of the last shake.
const ShakeSample kShake[] = {{0, 0},  {6, 0},      {6.15, 15},   {6.24, -15}, {6.33, 15}, {6.48, 0},
                              {12, 0}, {12.15, 15}, {12.24, -15}, {12.33, 15}, {12.48, 0}, {20, 0}};

// Finds the segment holding `t` and interpolates. For 6.075 that is the one from 6 to 6.15, half
// done, so 7.5°. Past the last sample the angle is 0.
float ExpectedShake(double t) {
    for (std::size_t i = 1; i < std::size(kShake); ++i)
        if (t <= kShake[i].at) {
            const auto& a = kShake[i - 1];
            const auto& b = kShake[i];
            return a.degrees + static_cast<float>((t - a.at) / (b.at - a.at)) * (b.degrees - a.degrees);
        }
    return 0;
}

TEST_F(AnimationTest, ShakeTurnsThroughItsStepsEverySixSeconds) {
    auto& button = scene.CreateObject("Button");
    Animated<AnimateShake>(button);
    for (double t : {5.9, 6.075, 6.15, 6.2, 6.24, 6.3, 6.33, 6.4, 6.48, 9.0, 12.1, 12.2, 12.3, 12.45, 14.0}) {
        // Measures from the runtime's own time, so rounding to whole frames at one sample doesn't
        // add up over the later ones.
        Run(t - runtime.GetTime().time);
        // The angle the shake had at most three frames earlier (a tween starts on the frame after
        // the call that made it).
        const float angle = button.GetTransform().localRotation;
        float best = 1e9f;
        // Accepts the best match among lags of up to 0.035 s. Steps of 0.0025 also hit whole
        // frames for a sample time lying between two, such as 6.075.
        for (double lag = 0; lag <= 0.035; lag += 0.0025)
            best = std::min(best, std::abs(ExpectedShake(t - lag) - angle));
        EXPECT_LT(best, 0.3f) << "at " << t << " the angle is " << angle;
    }
}

TEST_F(AnimationTest, SwitchingTheShakeOffStopsItWhereItStandsAndOnAgainWaitsAnew) {
    auto& button = scene.CreateObject("Button");
    auto& shake = Animated<AnimateShake>(button);
    // About 0.1 s into the 0.15 s climb to 15°, so the angle is well above the 5° checked below,
    // even with a few frames of lag.
    Run(6.1);
    shake.shouldShake = false;
    // The component gets one frame to notice the switch before the angle is recorded.
    runtime.RunFrame(0.01);
    const float stoppedAt = button.GetTransform().localRotation;
    EXPECT_GT(stoppedAt, 5);
    // Long enough to pass 12 s, when the next shake would have come.
    Run(10);
    EXPECT_FLOAT_EQ(button.GetTransform().localRotation, stoppedAt);
    EXPECT_FALSE(shake.HasShakeTween());
    EXPECT_EQ(tweener->ActiveCount(), 0u);
    shake.shouldShake = true;
    Run(5.9);
    EXPECT_FLOAT_EQ(button.GetTransform().localRotation, stoppedAt);  // a new 6 s wait
    // Now 6.15 s after switching on, the first peak of a fresh shake.
    Run(0.25);
    EXPECT_NEAR(button.GetTransform().localRotation, 15, 0.6f);
}

TEST_F(AnimationTest, ADestroyedAnimatedElementLeavesNoTweenBehind) {
    auto& parent = scene.CreateObject("Hud");
    for (int i = 0; i < 3; ++i) {
        auto& child = scene.CreateObject("Item");
        // Only the parent is destroyed later, so the children and their nine components must go
        // with it.
        child.SetParent(&parent);
        Animated<AnimateShake>(child);
        Animated<AnimateHover>(child);
        Animated<AnimateScaleUpDown>(child);
    }
    Run(6.2);  // mid-shake, hovering and pulsing
    EXPECT_GT(tweener->ActiveCount(), 0u);
    runtime.Destroy(parent);
    Run(1);
    EXPECT_EQ(tweener->ActiveCount(), 0u);
    // Destroyed elements must leave the registry by themselves here, as no new tween is added to
    // trigger a clean-up.
    EXPECT_EQ(animations->OwnerCount(), 0u);
    // Covers several 6 s waits, so a shake still pending would show itself.
    Run(20);  // nothing left to call back into the destroyed components
}

TEST_F(AnimationTest, ALimitedShakeRepeatsItsCountAndStops) {
    auto& button = scene.CreateObject("Button");
    auto& shake = Animated<AnimateShake>(button);
    shake.shakeDelay = 1;
    shake.StartShake(2);  // before its first frame, which would start an endless one
    int turns = 0;
    float last = 0;
    // Six seconds with a delay of 1 s leave room for more than two shakes, so a shake too many
    // would raise the count.
    for (int i = 0; i < 600; ++i) {
        runtime.RunFrame(0.01);
        const float now = button.GetTransform().localRotation;
        // Counts upward crossings, so staying near the peak for several frames counts once. The
        // mark is 14 because a frame may miss 15 itself.
        if (last < 14 && now >= 14) ++turns;
        last = now;
    }
    EXPECT_EQ(turns, 4);  // two shakes, each reaching 15° twice
}

TEST_F(AnimationTest, HoverFloatsHoverHeightAboveTheRestPositionAndBack) {
    auto& icon = scene.CreateObject("Icon");
    icon.GetTransform().localPosition = {3, 2};
    auto& hover = Animated<AnimateHover>(icon);
    hover.HoverHeight = 0.5f;
    hover.HoverInterval = 1;
    runtime.RunFrame(0.01);  // starts
    // One interval covers the way up, so the icon is at the top after 1 s and back at rest after
    // 2.
    Run(1);
    EXPECT_NEAR(icon.GetTransform().localPosition.y, 2.5f, 0.01f);
    EXPECT_FLOAT_EQ(icon.GetTransform().localPosition.x, 3);
    Run(0.5);
    EXPECT_NEAR(icon.GetTransform().localPosition.y, 2.25f, 0.01f);  // sine in-out: halfway at half time
    Run(0.5);
    EXPECT_NEAR(icon.GetTransform().localPosition.y, 2, 0.01f);
}

TEST_F(AnimationTest, HoverOnACanvasMovesTheAnchoredPosition) {
    auto& icon = scene.CreateObject("Icon");
    // Set before the component is added, since this flag decides which position is moved. The rest
    // position of 40 plus 12 gives 52.
    icon.GetTransform().isRect = true;
    icon.GetTransform().anchoredPosition = {0, 40};
    auto& hover = Animated<AnimateHover>(icon);
    hover.HoverHeight = 12;
    runtime.RunFrame(0.01);
    Run(1);
    EXPECT_NEAR(icon.GetTransform().anchoredPosition.y, 52, 0.2f);
}

TEST_F(AnimationTest, PulseScalesBothAxesByTheAmountInHalfTheLoop) {
    auto& badge = scene.CreateObject("Badge");
    // Unequal axes tell a factor from a fixed amount: 2 grows to 2.2 and 1 to 1.1, while adding
    // 0.1 to both would give 2.1 for x.
    badge.GetTransform().localScale = {2, 1};
    Animated<AnimateScaleUpDown>(badge);
    runtime.RunFrame(0.01);
    Run(0.5);
    EXPECT_NEAR(badge.GetTransform().localScale.x, 2.2f, 0.01f);
    EXPECT_NEAR(badge.GetTransform().localScale.y, 1.1f, 0.01f);
    Run(0.5);
    EXPECT_NEAR(badge.GetTransform().localScale.x, 2, 0.01f);
}

TEST_F(AnimationTest, SlowRotationTurnsByItsRateEachFrame) {
    auto& sun = scene.CreateObject("Sun");
    sun.AddComponent<UISlowlyRotate>().rateInDegrees = 2;
    // Ten frames at 2° make 20, though 5 s go by; a rate per second would give 10.
    for (int i = 0; i < 10; ++i) runtime.RunFrame(0.5);  // the rate is per frame, whatever its length
    EXPECT_FLOAT_EQ(sun.GetTransform().localRotation, 20);
}

}  // namespace
