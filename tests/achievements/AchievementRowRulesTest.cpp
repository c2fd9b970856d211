// The rules the achievement window and toast apply to one achievement: the reward amount a row
// shows (a tile reward names its kind: 0, never an error), a row's badge and claim state, the
// toast's progress steps, and the scaling of an order's gold into event tiles and points.
#include <gtest/gtest.h>

#include "achievements/AchievementListView.h"
#include "achievements/AchievementToast.h"
#include "achievements/OrderEventRewards.h"

namespace {

using Pebblefen::Achievements::AchievementListView;
using Pebblefen::Achievements::AchievementToast;
using Pebblefen::Achievements::OrderEventRewards;
using Pebblefen::Data::AchievementStatus;
using Pebblefen::Data::RewardData;
using Pebblefen::Data::RewardType;

// Tables of inputs and expected results for static functions of the list view, the toast and the
// order rewards, so no game or board is started. Each table has a small struct for a row, a
// parameterised suite and one test body that feeds the row to the function; a new case is a new
// row. The row tests build an achievement with Chain and pass progress, target and status
// separately to MakeItem. The last test does the same by hand for the daily countdown, with fixed
// times in place of a clock.
struct AmountCase {
    const char* name;
    RewardType type;
    const char* value;
    int amount;
};

class RewardAmount : public testing::TestWithParam<AmountCase> {};

TEST_P(RewardAmount, IsTheValueWhenItIsAWholeNumber) {
    RewardData reward;
    reward.Type = GetParam().type;
    reward.Value = GetParam().value;
    EXPECT_EQ(AchievementListView::RewardAmountOf(reward), GetParam().amount);
}

// Text that does not parse completely as an int gives 0 and not a partial number: "2.5" does not
// become 2, and 99999999999 is neither clamped nor wrapped although all of it is digits. A minus
// sign is accepted, so callers can receive a negative amount. The name of a row becomes part of
// the test name, so it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Values, RewardAmount,
                         testing::Values(AmountCase{"Gold", RewardType::Gold, "40", 40},
                                         AmountCase{"TileNamesItsKind", RewardType::Tile, "Coffee", 0},
                                         AmountCase{"Empty", RewardType::Currency, "", 0},
                                         AmountCase{"Fraction", RewardType::Currency, "2.5", 0},
                                         AmountCase{"TooLarge", RewardType::Gold, "99999999999", 0},
                                         AmountCase{"Negative", RewardType::Gold, "-3", -3}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The target of 40 set here is separate from the target passed to MakeItem, so a test can ask for
// another one without changing the achievement.
Pebblefen::Data::PebblefenAchievementLong Chain(const std::string& badge) {
    Pebblefen::Data::PebblefenAchievementLong a;
    a.AchievementId = "MergeMaster";
    a.Name = "ACH_MERGE_MASTER_NAME";
    a.Description = "ACH_MERGE_MASTER_DESC";
    a.BadgeIcon = badge;
    a.TargetAmount = 40;
    RewardData gems;
    gems.Type = RewardType::Currency;
    gems.Value = "5";
    a.Rewards = {gems};
    return a;
}

// 10 of 40 gives 0.25. The achievement has a badge of its own, yet the row shows the fallback
// sprite, because the status is still Unlocked.
TEST(AchievementRow, ARunningRowShowsTheTrophyAndCannotBeClaimed) {
    const auto item =
        AchievementListView::MakeItem(Chain("Atlas/Icons/Magic"), 10, 40, AchievementStatus::Unlocked, "Ui/Trophy");
    EXPECT_EQ(item.Id, "MergeMaster");
    EXPECT_FLOAT_EQ(item.Progress, 0.25f);
    EXPECT_EQ(item.BadgeSprite, "Ui/Trophy");
    EXPECT_EQ(item.RewardAmount, 5);
    EXPECT_FALSE(item.IsCollectible);
    EXPECT_FALSE(item.IsComplete);
    EXPECT_FALSE(item.IsLocked);
}

// Completed means reached but not yet paid out, which is the state that can be collected; Claimed
// stays complete and can no longer be collected.
TEST(AchievementRow, AReachedRowShowsItsBadgeAndIsCollectibleUntilClaimed) {
    const auto reached =
        AchievementListView::MakeItem(Chain("Atlas/Icons/Magic"), 40, 40, AchievementStatus::Completed, "Ui/Trophy");
    EXPECT_EQ(reached.BadgeSprite, "Atlas/Icons/Magic");
    EXPECT_TRUE(reached.IsCollectible);
    const auto claimed = AchievementListView::MakeItem(Chain(""), 40, 40, AchievementStatus::Claimed, "Ui/Trophy");
    EXPECT_FALSE(claimed.IsCollectible);
    EXPECT_TRUE(claimed.IsComplete);
    EXPECT_EQ(claimed.BadgeSprite, "Ui/Trophy") << "no badge of its own: the trophy";
    const auto empty = AchievementListView::MakeItem(Chain(""), 0, 0, AchievementStatus::Unlocked, "Ui/Trophy");
    EXPECT_EQ(empty.Progress, 0.0f) << "no target: no division";
}

struct StepCase {
    int interval;
    std::int64_t current;
    std::int64_t max;
    AchievementStatus status;
    bool toasts;
};

class ToastStep : public testing::TestWithParam<StepCase> {};

TEST_P(ToastStep, FollowsTheUpdateInterval) {
    const auto& c = GetParam();
    EXPECT_EQ(AchievementToast::IsProgressStep(c.interval, c.current, c.max, c.status), c.toasts)
        << "interval " << c.interval << " at " << c.current << "/" << c.max;
}

// With interval 5 the steps are 5, 10 and 15, but not 0 and not the maximum of 20, although both
// are multiples. An interval of -1 toasts at any progress between those ends, and 0 turns the
// toast off. The row with -3 at 9 matters because 9 % -3 is 0 in C++: a bare remainder test would
// toast there. The Completed row repeats a passing step, so the status alone stops it.
INSTANTIATE_TEST_SUITE_P(Steps, ToastStep,
                         testing::Values(StepCase{5, 5, 20, AchievementStatus::Unlocked, true},
                                         StepCase{5, 10, 20, AchievementStatus::Unlocked, true},
                                         StepCase{5, 15, 20, AchievementStatus::Unlocked, true},
                                         StepCase{5, 7, 20, AchievementStatus::Unlocked, false},
                                         StepCase{-1, 7, 20, AchievementStatus::Unlocked, true},
                                         StepCase{-1, 1, 20, AchievementStatus::Unlocked, true},
                                         StepCase{0, 10, 20, AchievementStatus::Unlocked, false},
                                         StepCase{5, 0, 20, AchievementStatus::Unlocked, false},
                                         StepCase{5, 20, 20, AchievementStatus::Unlocked, false},
                                         StepCase{5, 10, 20, AchievementStatus::Completed, false},
                                         StepCase{-3, 9, 20, AchievementStatus::Unlocked, false}));

struct ScaleCase {
    float multiplier;
    int gold;
    int scaled;
};

class GoldScale : public testing::TestWithParam<ScaleCase> {};

TEST_P(GoldScale, IsTheCeilingOfTheProduct) {
    EXPECT_EQ(OrderEventRewards::Scaled(GetParam().multiplier, GetParam().gold), GetParam().scaled);
}

// 0.05 of 30 is 1.5 and becomes 2. The rows 0.05 of 20 and 0.17 of 100 guard the arithmetic: both
// floats lie slightly above their decimal value, and the float product rounds back to exactly 1
// and 17, while a product widened to double before the ceiling would give 2 and 18. The last
// product, 1e33, fits a float but no int, and the result is 0.
INSTANTIATE_TEST_SUITE_P(Orders, GoldScale,
                         testing::Values(ScaleCase{0.05f, 30, 2}, ScaleCase{0.05f, 20, 1}, ScaleCase{0.05f, 0, 0},
                                         ScaleCase{0.17f, 40, 7}, ScaleCase{0.17f, 100, 17},
                                         ScaleCase{1e30f, 1000, 0}));

// The hour part disappears below one hour, and exactly midnight counts as a full day ahead, not as
// zero. At 18:54:30 there are 5 h 5 min 30 s left, which rounds up to 5h 06m, so the last second
// of the day still shows one minute.
TEST(QuestTimer, CountsTheMinutesLeftToTheNextRollAtMidnightUtc) {
    using namespace std::chrono;
    const auto day = sys_days(year(2027) / 1 / 15);
    struct Case {
        Engine::UtcTime now;
        const char* shown;
    };
    const Case cases[] = {
        {day, "24h 00m"},
        {day + hours(8), "16h 00m"},
        {day + hours(23) + minutes(5), "55m"},
        {day + hours(18) + minutes(54) + seconds(30), "5h 06m"},  // a started minute counts
        {day + hours(23) + minutes(59) + seconds(59), "1m"},
    };
    for (const auto& c : cases) EXPECT_EQ(AchievementListView::TimeToNextDailyRoll(c.now), c.shown);
}

}  // namespace
