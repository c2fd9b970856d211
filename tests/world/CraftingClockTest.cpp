// The crafting clock as tables: time flowing through a queue (a job takes the whole seconds it
// needs and passes the rest on), the offline threshold and its clamp, the rush price, and saved
// times that are not numbers.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "world/buildings/CraftingClock.h"

namespace Clock = Pebblefen::World::CraftingClock;
using Pebblefen::Data::CraftingRecipeState;

namespace {

// The queue is built from times alone. The jobs share one id and one recipe name, so a test can
// tell them apart only by their index.
std::vector<CraftingRecipeState> Queue(std::vector<float> seconds) {
    std::vector<CraftingRecipeState> q;
    for (float s : seconds) q.push_back({false, "R", s, "id"});
    return q;
}

// One call of Advance. An empty skip list skips nobody. The finished indices point into the queue
// as it was passed in, since finished jobs stay in it.
struct FlowCase {
    const char* name;
    std::vector<float> before;
    int elapsed;
    std::vector<bool> skip;
    std::vector<float> after;
    std::vector<std::size_t> finished;
};

class Flow : public ::testing::TestWithParam<FlowCase> {};

TEST_P(Flow, TimeFlowsThroughTheQueue) {
    const auto& c = GetParam();
    auto q = Queue(c.before);
    EXPECT_EQ(Clock::Advance(q, c.elapsed, c.skip), c.finished);
    // Finished jobs are not erased, so the size must match before the loop indexes both lists.
    ASSERT_EQ(q.size(), c.after.size());
    for (std::size_t i = 0; i < q.size(); ++i) EXPECT_FLOAT_EQ(q[i].TimeRemainingSeconds, c.after[i]) << i;
}

// A finished job keeps its overrun as a negative time. With {60, 100} and 90 seconds the first
// goes to 60 - 90 = -30 and hands on 30, leaving 100 - 30 = 70. A job of 0.5 needs no whole
// second, so all 5 reach the next one. A job already at 0 is reported even when the time runs out
// before it.
INSTANTIATE_TEST_SUITE_P(
    Crafting, Flow,
    ::testing::Values(FlowCase{"OneSecondMovesOnlyTheFirst", {60, 100}, 1, {}, {59, 100}, {}},
                      FlowCase{"NinetySecondsFinishTheFirstAndPassThirty", {60, 100}, 90, {}, {-30, 70}, {0}},
                      FlowCase{"AFractionalJobPassesOnlyItsWholeSeconds", {0.5f, 10}, 5, {}, {-4.5f, 5}, {0}},
                      FlowCase{"ExactTimeFinishesAndPassesNothing", {60, 100}, 60, {}, {0, 100}, {0}},
                      FlowCase{"ARushedJobBehindARunningOneIsFinished", {50, 30, 0}, 1, {}, {49, 30, 0}, {2}},
                      FlowCase{"NoSecondsMoveNothing", {10}, 0, {}, {10}, {}},
                      FlowCase{
                          "ALongSpanFinishesEveryJobInTurn", {60, 120, 300}, 1000, {}, {-940, -820, -520}, {0, 1, 2}},
                      FlowCase{"ASkippedJobTakesNoTime", {60, 100}, 90, {true, false}, {60, 10}, {}},
                      FlowCase{"AnEmptyQueue", {}, 5, {}, {}, {}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Both broken times are set to exactly 0 rather than driven below it, and they use up nothing: the
// one second reaches the third job, 30 - 1 = 29.
TEST(CraftingClock, ASavedTimeThatIsNoNumberCountsAsFinished) {
    auto q = Queue({std::nanf(""), std::numeric_limits<float>::infinity(), 30});
    EXPECT_EQ(Clock::Advance(q, 1), (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(q[0].TimeRemainingSeconds, 0);
    EXPECT_EQ(q[1].TimeRemainingSeconds, 0);
    EXPECT_FLOAT_EQ(q[2].TimeRemainingSeconds, 29);
}

struct RushCase {
    float seconds;
    int cost;
};
class Rush : public ::testing::TestWithParam<RushCase> {};
// The price is the time divided by 120, rounded up: 121 seconds cost 2 and 241 cost 3. Zero,
// negative and NaN times still cost 1, and a result too large for an int stops at INT_MAX.
TEST_P(Rush, TwoMinutesACoinRoundedUpAtLeastOne) { EXPECT_EQ(Clock::RushCost(GetParam().seconds), GetParam().cost); }
INSTANTIATE_TEST_SUITE_P(Crafting, Rush,
                         ::testing::Values(RushCase{-3, 1}, RushCase{0, 1}, RushCase{0.5f, 1}, RushCase{1, 1},
                                           RushCase{120, 1}, RushCase{121, 2}, RushCase{241, 3}, RushCase{3600, 30},
                                           RushCase{std::nanf(""), 1},
                                           RushCase{std::numeric_limits<float>::infinity(), INT_MAX},
                                           RushCase{1e30f, INT_MAX}));

struct OfflineCase {
    std::chrono::milliseconds span;
    int seconds;
};
class Offline : public ::testing::TestWithParam<OfflineCase> {};
// The threshold is strict: 1000 ms give nothing, 1001 ms give 1. Above it the fraction is dropped,
// so 90'500 ms give 90. A negative span, as from a clock set back, gives 0.
TEST_P(Offline, OnlyMoreThanOneSecondIsCreditedClampedToAnInt) {
    EXPECT_EQ(Clock::OfflineSeconds(GetParam().span), GetParam().seconds);
}
INSTANTIATE_TEST_SUITE_P(Crafting, Offline,
                         ::testing::Values(OfflineCase{std::chrono::milliseconds(-5000), 0},
                                           OfflineCase{std::chrono::milliseconds(0), 0},
                                           OfflineCase{std::chrono::milliseconds(1000), 0},
                                           OfflineCase{std::chrono::milliseconds(1001), 1},
                                           OfflineCase{std::chrono::milliseconds(2000), 2},
                                           OfflineCase{std::chrono::milliseconds(90'500), 90},
                                           OfflineCase{std::chrono::milliseconds::max(), INT_MAX}));

}  // namespace
