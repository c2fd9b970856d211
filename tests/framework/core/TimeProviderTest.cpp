// The features' clock: universal time with the debug shift, and the fixed-step game clock.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "framework/core/TimeProvider.h"
#include "platform/engine/Runtime.h"

using Pebblefen::Framework::Core::TimeProvider;

namespace {

class TimeProviderTest : public ::testing::Test {
protected:
    Engine::ManualClock clock;
    std::shared_ptr<Engine::Runtime> runtime = std::make_shared<Engine::Runtime>(clock);
    // Must come after the runtime, which it takes in its initializer.
    TimeProvider time{runtime};
};

TEST_F(TimeProviderTest, NowIsTheClocksUniversalTimeWithoutAShift) {
    EXPECT_EQ(time.Now(), clock.UtcNow());
    EXPECT_EQ(time.ModifierHours(), 0);
    EXPECT_EQ(time.ModifierMinutes(), 0);
}

TEST_F(TimeProviderTest, TwentyFourModifierHoursMakeNowExactlyOneDayLater) {
    time.SetModifierHours(24);
    EXPECT_EQ(time.Now() - clock.UtcNow(), std::chrono::hours(24));
    clock.Advance(90.0);
    // The shift is added at each call to Now. A time worked out once, when the hours were set,
    // would be 90 seconds behind here.
    EXPECT_EQ(time.Now() - clock.UtcNow(), std::chrono::hours(24));
}

TEST_F(TimeProviderTest, GameTimeIsTheFixedStepClock) {
    // 0.05 holds two whole steps of 0.02, and the remaining 0.01 does not show in the game time.
    runtime->RunFrame(0.05);  // two fixed steps of 0.02
    EXPECT_FLOAT_EQ(time.GameTime(), 0.04f);
    // With a time scale of zero, even a full second adds no step.
    runtime->SetTimeScale(0);
    runtime->RunFrame(1.0);
    EXPECT_FLOAT_EQ(time.GameTime(), 0.04f);
}

}  // namespace
