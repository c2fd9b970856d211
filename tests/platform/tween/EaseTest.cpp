// Easing curves, on their own and as a tween plays them.
#include <gtest/gtest.h>

#include "platform/engine/Runtime.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweener.h"

using namespace Engine;

namespace {

// Legend: at progress `t` the curve has moved `expected` of the way (known values of each curve).
struct EaseCase {
    Ease ease;
    double t;
    double expected;
};

// GoogleTest finds this by argument-dependent lookup and prints a failing case as its curve name
// and progress instead of raw bytes.
void PrintTo(const EaseCase& c, std::ostream* os) { *os << ToString(c.ease) << " at " << c.t; }

class EaseValues : public ::testing::TestWithParam<EaseCase> {};

// Checks the curve directly, then through a tween. InQuad at 0.5 gives 0.25, so one frame of 1 s
// must leave the value at 2.5. The tween's tolerance is wider because its value is a float and ten
// times larger.
TEST_P(EaseValues, CurveAndTweenAgree) {
    const auto& c = GetParam();
    EXPECT_NEAR(ApplyEase(c.ease, c.t), c.expected, 1e-6);

    // A 0 -> 10 tween over 2 s, sampled at 2t.
    ManualClock clock;
    Runtime runtime(clock);
    Tweener tweener(runtime);
    float value = 0;
    tweener.To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 2.0).SetEase(c.ease);
    runtime.RunFrame(2 * c.t);
    EXPECT_NEAR(value, 10 * c.expected, 1e-4);
}

// InBack and OutBack leave the 0 to 1 range at the midpoint, so these rows also fail if the tween
// clamps its value: InBack must bring it to about -0.877.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseValues,
    ::testing::Values(EaseCase{Ease::Linear, 0.25, 0.25}, EaseCase{Ease::InQuad, 0.5, 0.25},
                      EaseCase{Ease::OutQuad, 0.5, 0.75}, EaseCase{Ease::InOutQuad, 0.25, 0.125},
                      EaseCase{Ease::InOutQuad, 0.75, 0.875}, EaseCase{Ease::InCubic, 0.5, 0.125},
                      EaseCase{Ease::OutCubic, 0.5, 0.875}, EaseCase{Ease::InOutCubic, 0.25, 0.0625},
                      EaseCase{Ease::InOutSine, 0.25, 0.1464466}, EaseCase{Ease::InOutSine, 0.5, 0.5},
                      EaseCase{Ease::InBack, 0.5, -0.0876975}, EaseCase{Ease::OutBack, 0.5, 1.0876975},
                      EaseCase{Ease::OutElastic, 0.5, 1.015625}, EaseCase{Ease::OutBounce, 0.5, 0.765625},
                      EaseCase{Ease::InBounce, 0.5, 0.234375}, EaseCase{Ease::InExpo, 0.5, 0.03125},
                      EaseCase{Ease::OutCirc, 0.5, 0.8660254}));

class EveryEase : public ::testing::TestWithParam<int> {};

// The ends are compared exactly, without tolerance, and progress outside 0 to 1 must clamp to
// them. The name must also convert back to the same curve.
TEST_P(EveryEase, StartsAtZeroEndsAtOneAndIsNamed) {
    const auto ease = static_cast<Ease>(GetParam());
    EXPECT_EQ(ApplyEase(ease, 0.0), 0.0);
    EXPECT_EQ(ApplyEase(ease, 1.0), 1.0);
    EXPECT_EQ(ApplyEase(ease, -0.5), 0.0);
    EXPECT_EQ(ApplyEase(ease, 1.5), 1.0);
    EXPECT_EQ(EaseFromName(ToString(ease)), ease);
}

// Range excludes its end, hence the + 1. The sweep relies on consecutive enumerators with Linear
// first and InOutBounce last; a curve placed after that is not covered.
INSTANTIATE_TEST_SUITE_P(All, EveryEase,
                         ::testing::Range(static_cast<int>(Ease::Linear), static_cast<int>(Ease::InOutBounce) + 1));

// The second name differs from a curve's name only in case, so matching must be case-sensitive.
TEST(EaseNames, UnknownNameIsRejected) {
    EXPECT_FALSE(EaseFromName("Wobbly").has_value());
    EXPECT_FALSE(EaseFromName("outquad").has_value());
}

}  // namespace
