#include <gtest/gtest.h>

#include <chrono>

#include "framework/data/PauseFlushBudget.h"

namespace {

using Pebblefen::Framework::Data::PauseFlushBudget;
using namespace std::literals::chrono_literals;

// The first flush of a pause opens a 2 s window; a later call gets what is left of it, unless
// the window opened more than 10 s before (or after: the clock was set back).
struct BudgetCase {
    const char* name;
    std::chrono::milliseconds later;  // the second call, after the first
    std::chrono::milliseconds remaining;
};

class PauseFlushBudgetTest : public ::testing::TestWithParam<BudgetCase> {};

TEST_P(PauseFlushBudgetTest, SharesOneWindow) {
    PauseFlushBudget budget;
    const Engine::UtcTime start{std::chrono::seconds(1'800'000'000)};
    EXPECT_EQ(budget.Remaining(start), 2000ms);
    EXPECT_EQ(budget.Remaining(start + GetParam().later), GetParam().remaining);
}

INSTANTIATE_TEST_SUITE_P(Calls, PauseFlushBudgetTest,
                         ::testing::Values(BudgetCase{"SameMoment", 0ms, 2000ms},
                                           BudgetCase{"HalfASecondLater", 500ms, 1500ms},
                                           BudgetCase{"PastTheBudget", 2500ms, 0ms},
                                           BudgetCase{"ASecondPauseWithinTheGap", 5s, 0ms},
                                           BudgetCase{"AtTheGap", 10s, 0ms}, BudgetCase{"PastTheGap", 10001ms, 2000ms},
                                           BudgetCase{"ClockSetBack", -1h, 2000ms}),
                         [](const auto& testInfo) { return testInfo.param.name; });

}  // namespace
