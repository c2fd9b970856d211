// The daily challenge's rules: the days open on the calendar, the play-day boundaries, the toast's
// spacing, a task's day, the order of a day's task rows and the progression bar over the
// milestones; its claims over the real ledger (only a completed task that is not on its way pays,
// a held key only marks, what did not arrive lands at the finish, the final popup's instance);
// and the shipped challenge's content.
#include <gtest/gtest.h>

#include <chrono>

#include "DailySession.h"
#include "achievements/DailyChallengeEvent.h"
#include "achievements/DailyChallengeProgression.h"
#include "achievements/DailyChallengeTab.h"
#include "data/DataFileSource.h"
#include "data/DataLoader.h"
#include "framework/data/PosixFileSystem.h"
#include "rewards/ITileClickHandler.h"
#include "support/TempFolder.h"

namespace {

using namespace DailyTest;
using namespace std::chrono_literals;
using S = AchievementStatus;

// 2027-01-15 00:00 UTC.
const Engine::UtcTime kStart = Engine::UtcTime(std::chrono::seconds(1'800'000'000 - 8 * 3600));

// ---- Days --------------------------------------------------------------------------------------

struct DaysCase {
    // Names the row in the test's listing; the suite turns it into the parameter suffix.
    const char* name;
    Engine::UtcTime start;
    // Offset of the checked moment from kStart, not from the row's own start. A row whose start is
    // UtcTime::min() or max() therefore never does arithmetic on that extreme value.
    std::chrono::seconds elapsed;
    std::optional<int> days;
};

class DailyDaysTable : public testing::TestWithParam<DaysCase> {};

// The count is the elapsed time in days rounded up. 24h gives 1 and 25h gives 2, so a new day
// needs strictly more than the full days before it. Zero elapsed time opens nothing yet.
TEST_P(DailyDaysTable, ADayOpensOnceTheInstanceHasRunMoreThanTheDaysBefore) {
    const auto& c = GetParam();
    EXPECT_EQ(DailyChallengeEvent::DaysUnlocked(c.start, kStart + c.elapsed), c.days);
}

// ThreeDaysAndABit is 260,064 seconds, or 3.01 days, and rounds up to 4. A moment before the start
// gives 0, while either extreme of UtcTime as the start gives -1, so "not begun" and "no start"
// stay distinct answers.
INSTANTIATE_TEST_SUITE_P(Table, DailyDaysTable,
                         testing::Values(DaysCase{"AtTheVeryStart", kStart, 0s, 0},
                                         DaysCase{"ASecondIn", kStart, 1s, 1}, DaysCase{"HalfADay", kStart, 12h, 1},
                                         DaysCase{"ExactlyADay", kStart, 24h, 1},
                                         DaysCase{"TwentyFiveHours", kStart, 25h, 2},
                                         DaysCase{"ThreeDaysAndABit", kStart, std::chrono::seconds(3 * 86400 + 864), 4},
                                         DaysCase{"BeforeTheStart", kStart, -3600s, 0},
                                         DaysCase{"NoStartKnown", Engine::UtcTime::max(), 0s, -1},
                                         DaysCase{"NoStartAtAll", Engine::UtcTime::min(), 0s, -1}),
                         [](const auto& p) { return std::string(p.param.name); });

// One last play time and the first boundary that must follow it; kEnd is the same for every row.
struct BoundaryCase {
    const char* name;
    Engine::UtcTime lastPlay;
    Engine::UtcTime boundary;
};

// The instance ends at 17:00: a play day starts every day at 17:00.
const Engine::UtcTime kEnd = kStart + 48h + 17h;

class DailyBoundaryTable : public testing::TestWithParam<BoundaryCase> {};

// Only the end's time of day matters, not its date. kEnd lies 65 hours after kStart, and 65 minus
// two full days leaves 17:00, the hour at which each boundary falls.
TEST_P(DailyBoundaryTable, APlayDayBeginsAtTheEndsTimeOfDay) {
    const auto& c = GetParam();
    EXPECT_EQ(DailyChallengeEvent::NextPlayDayBoundary(c.lastPlay, kEnd), c.boundary);
}

// The boundary is strictly later than the last play. 16:59 leads to 17:00 the same day, but 17:00
// itself leads to 17:00 the next day, so a play exactly on the boundary already belongs to the new
// play day.
INSTANTIATE_TEST_SUITE_P(
    Table, DailyBoundaryTable,
    testing::Values(BoundaryCase{"AMinuteBefore", kStart + 16h + 59min, kStart + 17h},
                    BoundaryCase{"AtTheBoundary", kStart + 17h, kStart + 24h + 17h},
                    BoundaryCase{"LateInTheEvening", kStart + 23h, kStart + 24h + 17h},
                    BoundaryCase{"EarlyMorning", kStart + 1h, kStart + 17h},
                    // Never played (a new player, or after an instance ended): the first check counts.
                    BoundaryCase{"NeverPlayed", Engine::UtcTime::min(), Engine::UtcTime::min()}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(DailyChallengeDays, AReturnAfterThreeDaysCountsOnePlayDayAndOpensEveryDay) {
    // One boundary lies behind the return: one increment, not three.
    const Engine::UtcTime last = kStart + 10h, back = kStart + 3 * 24h + 12h;
    // The last play at 10:00 puts the next boundary at 17:00 that day, 7 hours later and far
    // behind the return at hour 84.
    EXPECT_LE(DailyChallengeEvent::NextPlayDayBoundary(last, kEnd), back);
    // Counting from the return at hour 84, the next boundary is hour 72 + 17 = 89. Once the return
    // is stored as the last play, a second check at the same moment finds nothing more to count.
    EXPECT_GT(DailyChallengeEvent::NextPlayDayBoundary(back, kEnd), back) << "and none more at once";
    // Opened days follow elapsed time and not days played: 84 hours are 3.5 days, rounded up to 4,
    // although only one play day is counted.
    EXPECT_EQ(DailyChallengeEvent::DaysUnlocked(kStart, back), 4);
}

struct ToastCase {
    const char* name;
    // How many steps are done, and the interval between toasts: a positive interval allows its
    // multiples, -1 allows every value above zero, and 0 allows none.
    std::int64_t current, interval;
    // Empty means that no toast has been shown before.
    std::optional<std::chrono::milliseconds> sinceLast;
    bool shows;
};

class DailyToastTable : public testing::TestWithParam<ToastCase> {};

// Both conditions must hold: the value must fall on the interval, and the last toast must lie more
// than three seconds back.
TEST_P(DailyToastTable, AToastShowsOnItsIntervalAndMoreThanThreeSecondsAfterTheLast) {
    const auto& c = GetParam();
    const Engine::UtcTime now = kStart + 5h;
    // The row's gap is turned into a time stamp here. With no earlier toast the stamp is
    // UtcTime::min(), which must count as "none yet" and not as a time to subtract from now.
    const Engine::UtcTime last = c.sinceLast ? now - *c.sinceLast : Engine::UtcTime::min();
    EXPECT_EQ(DailyChallengeEvent::ToastAllowed(c.current, c.interval, last, now), c.shows);
}

// The gap is exclusive: 3000ms still blocks and 3001ms passes. OffTheInterval fails because 3 is
// not a multiple of 2, and NothingDoneYet shows that a value of 0 is refused even with the
// interval that accepts every value.
INSTANTIATE_TEST_SUITE_P(Table, DailyToastTable,
                         testing::Values(ToastCase{"TheFirst", 2, 2, std::nullopt, true},
                                         ToastCase{"TwoTasksWithinThreeSeconds", 2, 2, 2500ms, false},
                                         ToastCase{"ExactlyThreeSeconds", 2, 2, 3000ms, false},
                                         ToastCase{"JustPastThreeSeconds", 2, 2, 3001ms, true},
                                         ToastCase{"EveryValue", 3, -1, std::nullopt, true},
                                         ToastCase{"NeverWithIntervalZero", 3, 0, std::nullopt, false},
                                         ToastCase{"OffTheInterval", 3, 2, std::nullopt, false},
                                         ToastCase{"NothingDoneYet", 0, -1, std::nullopt, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// The label must be a number from its first to its last character, so "2a" gives no day and not 2.
// An unreadable label must not turn into 0 either, because day 0 is where the milestones live.
TEST(DailyChallengeDays, ATasksDayIsItsWholeLabelAsAnInteger) {
    const std::vector<std::pair<std::string, std::optional<int>>> cases = {
        {"1", 1}, {"0", 0}, {"12", 12}, {"", std::nullopt}, {"x", std::nullopt}, {"2a", std::nullopt}};
    for (const auto& [label, day] : cases) {
        Data::PebblefenAchievementLong a;
        a.CategoryLabel = label;
        EXPECT_EQ(DailyChallengeEvent::DayOf(a), day) << "'" << label << "'";
    }
}

// ---- Rows and the bar ------------------------------------------------------------------------

TEST(DailyChallengeRows, CompletedRowsLeadTheOneMetLastFirstThenRowsInProgressThenClaimed) {
    using R = DailyChallengeTab::RowState;
    // Each row is a pair of flags, completed and then claimed. The order lists indexes into the
    // rows from top to bottom, so it is a permutation and not a rank for each row.
    struct Case {
        const char* name;
        std::vector<R> rows;
        std::vector<std::size_t> order;
    };
    // In Mixed the completed rows 0 and 1 come out reversed as 1, 0, then rows 2 and 4 in progress
    // keep their order, and claimed row 3 goes last. The claimed flag outweighs the completed one:
    // {true, true} and {false, true} both sink to the end.
    const Case cases[] = {
        // A, B completed; C, E in progress; D claimed.
        {"Mixed", {{true, false}, {true, false}, {false, false}, {false, true}, {false, false}}, {1, 0, 2, 4, 3}},
        {"InProgressKeepTheirOrder", {{false, false}, {false, false}}, {0, 1}},
        {"ClaimedKeepTheirOrderAtTheEnd", {{true, true}, {false, false}, {true, true}}, {1, 0, 2}},
        {"ACompletedAfterRowsInProgress", {{false, false}, {true, false}}, {1, 0}},
        {"NoRows", {}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(DailyChallengeTab::SortOrder(c.rows), c.order) << c.name;
}

// The final takes a share too, so two markers and a final give three shares of 1/3. A step that is
// completed or claimed fills its share, and the step being worked on fills by (points - previous
// target) / (own target - previous target).
TEST(DailyChallengeBar, EachMarkerIsAnEqualShareFilledByThePointsSinceThePreviousTarget) {
    using St = DailyChallengeProgression::Step;
    // A step is its status, the current statistic and its target. The targets are running totals,
    // not amounts on top of the step before.
    struct Case {
        const char* name;
        std::vector<St> markers;
        // Empty when the challenge has no final achievement.
        std::optional<St> final;
        float value;
        // The number printed on the bar, which is separate from the fill.
        std::int64_t shown;
    };
    // HalfWayToTheSecond: the first share is full, and (200 - 100) / (300 - 100) fills half of the
    // second, giving 1/3 + 1/6. OnTheWayToTheFinal has (450 - 300) / (600 - 300), half of the
    // third share. NoFinal still divides by two, so 50 of 100 fills 0.25, and the printed number
    // is 0 because it is taken from the final.
    const Case cases[] = {
        {"HalfWayToTheSecond",
         {{S::Claimed, 200, 100}, {S::Unlocked, 200, 300}},
         St{S::Unlocked, 200, 600},
         1.0f / 3 + 0.5f / 3,
         200},
        {"Nothing", {{S::Unlocked, 0, 100}, {S::Unlocked, 0, 300}}, St{S::Unlocked, 0, 600}, 0, 0},
        {"OnTheWayToTheFinal",
         {{S::Completed, 450, 100}, {S::Claimed, 450, 300}},
         St{S::Unlocked, 450, 600},
         2.0f / 3 + 0.5f / 3,
         450},
        // A claimed final shows its target whatever the statistic says now.
        {"FinalClaimed", {{S::Claimed, 0, 100}, {S::Claimed, 0, 300}}, St{S::Claimed, 0, 600}, 1, 600},
        {"NoMarkers", {}, St{S::Unlocked, 5, 10}, 0.5f, 5},
        {"NoFinal", {{S::Unlocked, 50, 100}}, std::nullopt, 0.25f, 0},
    };
    for (const auto& c : cases) {
        const auto bar = DailyChallengeProgression::Compute(c.markers, c.final);
        // The fill is a sum of float thirds, so it is compared with a tolerance; the printed
        // number is an integer and must match exactly.
        EXPECT_NEAR(bar.Value, c.value, 1e-5) << c.name;
        EXPECT_EQ(bar.Shown, c.shown) << c.name;
    }
}

TEST(DailyChallengeRows, AnItemRewardsTapShowsItsInformationAndAnythingElseNothing) {
    // Records the clicks in place of the real handler. Each click becomes one string of type,
    // level and seed, so comparing the list checks the number of clicks and their arguments
    // together.
    struct Clicks final : Rewards::ITileClickHandler {
        void Click(Data::TileType type, int level, int seed) override {
            seen.push_back(std::to_string(static_cast<int>(type)) + "/" + std::to_string(level) + "/" +
                           std::to_string(seed));
        }
        std::vector<std::string> seen;
    };
    struct Case {
        const char* name;
        Data::RewardType type;
        const char* value;
        std::vector<std::string> seen;
    };
    // The Coins row keeps the value "Coffee", which names a real item, so the reward's type alone
    // must stop the click. The unreadable item has the right type but a name that matches no tile,
    // and the tap does nothing.
    const Case cases[] = {
        {"AnItem", Data::RewardType::Tile, "Coffee", {"46/3/9"}},
        {"AnUnreadableItem", Data::RewardType::Tile, "NoSuchItem", {}},
        {"Coins", Data::RewardType::Currency, "Coffee", {}},
    };
    for (const auto& c : cases) {
        // A fresh recorder for each row keeps clicks from carrying over. It is declared before the
        // icon that holds a raw pointer to it, so it outlives that icon.
        Clicks clicks;
        DailyChallengeTaskReward icon;
        icon.RewardData.Type = c.type;
        icon.RewardData.Value = c.value;
        icon.RewardData.Level = 3;
        icon.RewardData.Seed = 9;
        icon.tileClick = &clicks;
        icon.OnTap();
        EXPECT_EQ(clicks.seen, c.seen) << c.name;
    }
}

// ---- Claims ------------------------------------------------------------------------------------

using Result = DailyChallengeClaims::ClaimResult;

// The state before the claim, the instance it is made under, and what it must change. Coins and
// points are gains over the starting balance, not totals.
struct ClaimCase {
    const char* name;
    std::string id;
    S status;
    std::string instance;
    Result result;
    int coins, points;
};

class DailyClaimTable : public testing::TestWithParam<ClaimCase> {};

// Claims twice in a row. The first call must match the table, and the second must be refused in
// every row, whether the task was just paid or could not be claimed at all.
TEST_P(DailyClaimTable, OnlyACompletedTaskOfTheRunningInstancePays) {
    const auto& c = GetParam();
    TestSupport::TempFolder folder;
    // The folder is declared first, so the session that writes into it is destroyed before the
    // folder goes.
    Session s(folder.Path(), std::make_shared<Framework::Data::PosixFileSystem>());
    s.Prepare({{c.id, c.status}});
    // Balances are read before the claim and only differences are compared, so the test does not
    // depend on what the wallet starts with.
    const int coins = s.Balance(CurrencyType::Coins), points = s.Balance(CurrencyType::DailyChallengePoints);
    EXPECT_EQ(s.claims->ClaimReward(c.instance, c.id, DailyChallengeClaims::TaskReason), c.result);
    // Lets the session finish its pending work before the balances and the status are read.
    s.Settle();
    EXPECT_EQ(s.Balance(CurrencyType::Coins) - coins, c.coins);
    EXPECT_EQ(s.Balance(CurrencyType::DailyChallengePoints) - points, c.points);
    // A refusal must leave the status as it was, so a completed task refused for want of an
    // instance can still be claimed later.
    EXPECT_EQ(s.Status(c.id), c.result == Result::Refused ? c.status : S::Claimed);
    EXPECT_EQ(s.claims->ClaimReward(c.instance, c.id, DailyChallengeClaims::TaskReason), Result::Refused)
        << "a second tap";
    EXPECT_EQ(s.Balance(CurrencyType::Coins) - coins, c.coins);
    EXPECT_TRUE(s.rewarder.paid.empty()) << "the achievement is marked claimed without a grant of its own";
}

// The amounts come from the set built in Session: t1 carries 5 points and 10 coins, m1 only 20
// coins. The milestone goes through the same claim call as the task.
INSTANTIATE_TEST_SUITE_P(
    Table, DailyClaimTable,
    testing::Values(ClaimCase{"CompletedTask", "t1", S::Completed, kInstance, Result::Paid, 10, 5},
                    ClaimCase{"CompletedMilestone", "m1", S::Completed, kInstance, Result::Paid, 20, 0},
                    ClaimCase{"InProgress", "t1", S::Unlocked, kInstance, Result::Refused, 0, 0},
                    ClaimCase{"AlreadyClaimed", "t1", S::Claimed, kInstance, Result::Refused, 0, 0},
                    // Without a running instance the claim would have no key: nothing is paid.
                    ClaimCase{"NoRunningInstance", "t1", S::Completed, "", Result::Refused, 0, 0}),
    [](const auto& p) { return std::string(p.param.name); });

// Steps through a claim by hand to see the state between its parts: BeginClaim opens it, Land pays
// one reward by its index, and Finish pays the rest and marks the task claimed.
TEST(DailyChallengeClaimsFlight, ATaskOnItsWayCannotBeTappedAgainAndWhatDidNotArriveLandsAtTheFinish) {
    TestSupport::TempFolder folder;
    Session s(folder.Path(), std::make_shared<Framework::Data::PosixFileSystem>());
    s.Prepare({{"t1", S::Completed}});
    const int coins = s.Balance(CurrencyType::Coins), points = s.Balance(CurrencyType::DailyChallengePoints);
    auto flight = s.claims->BeginClaim(kInstance, "t1", DailyChallengeClaims::TaskReason);
    ASSERT_TRUE(flight);
    EXPECT_TRUE(s.claims->IsInFlight("t1"));
    // The status is still Completed at this point, so it cannot stop a second tap. The in-flight
    // check does.
    EXPECT_FALSE(s.claims->BeginClaim(kInstance, "t1", DailyChallengeClaims::TaskReason)) << "a tap while it flies";
    s.claims->Land(*flight, 0);
    s.claims->Land(*flight, 0);  // an arrival counted twice lands once
    // Index 0 is the 5 challenge points, the first reward listed for t1. Two landings of the same
    // index still add 5 and not 10.
    EXPECT_EQ(s.Balance(CurrencyType::DailyChallengePoints) - points, 5);
    EXPECT_EQ(s.Balance(CurrencyType::Coins) - coins, 0) << "the coins are still on their way";
    EXPECT_EQ(s.Status("t1"), S::Completed) << "claimed only once everything arrived";
    // The second reward had nothing to fly from: it lands with the finish.
    s.claims->Finish(*flight);
    s.Settle();
    EXPECT_EQ(s.Balance(CurrencyType::Coins) - coins, 10);
    EXPECT_EQ(s.Status("t1"), S::Claimed);
    EXPECT_FALSE(s.claims->IsInFlight("t1"));
    // One claim key in the ledger covers the whole flight: neither the two rewards nor the refused
    // second tap added another.
    EXPECT_EQ(s.Rows("Daily__d1:achievement:t1"), 1);
}

// A game that stops between landings leaves the reward ledger ahead of the achievement record: the
// claim is held there while the task still reads Completed. The second claim must not pay again,
// and the ledger alone delivers the rest.
TEST(DailyChallengeClaimsFlight, AKeyHeldFromAStoppedGameOnlyMarksTheTaskClaimed) {
    TestSupport::TempFolder folder;
    // Kept outside the block, so the second session's balance can be compared with the one from
    // before the first claim.
    int coins = 0;
    {
        Session s(folder.Path(), std::make_shared<Framework::Data::PosixFileSystem>());
        s.Prepare({{"t1", S::Completed}});
        coins = s.Balance(CurrencyType::Coins);
        auto flight = s.claims->BeginClaim(kInstance, "t1", DailyChallengeClaims::TaskReason);
        ASSERT_TRUE(flight);
        // Only the points land. Finish is not called before the block ends and destroys the
        // session, so the 10 coins stay undelivered.
        s.claims->Land(*flight, 0);
        s.Settle();
    }
    // The game stopped mid-flight; the next run sees the task still Completed and the player taps it.
    Session again(folder.Path(), std::make_shared<Framework::Data::PosixFileSystem>());
    EXPECT_EQ(again.Status("t1"), S::Completed);
    // Starts at a different value from the one expected, so the check below proves that BeginClaim
    // wrote the result although it returned no flight.
    Result result = Result::Paid;
    EXPECT_FALSE(again.claims->BeginClaim(kInstance, "t1", DailyChallengeClaims::TaskReason, &result));
    EXPECT_EQ(result, Result::MarkedOnly);
    EXPECT_EQ(again.Status("t1"), S::Claimed);
    // Delivers the coins left in the ledger. The gain is 10 and not 20, because the second tap
    // opened no new payment.
    again.ledger->ReplayUndelivered();
    again.Settle();
    EXPECT_EQ(again.Balance(CurrencyType::Coins) - coins, 10) << "the ledger brought what was left, once";
    EXPECT_EQ(again.Rows("Daily__d1:achievement:t1"), 1);
}

TEST(DailyChallengeClaimsFlight, TheFinalPopupPaysUnderTheRunningInstanceAndMarksTheFinalClaimed) {
    TestSupport::TempFolder folder;
    Session s(folder.Path(), std::make_shared<Framework::Data::PosixFileSystem>());
    s.Prepare({{"fin", S::Completed}});
    // The id comes from the event cache, here the DailyEvents double, and the popup pays under it.
    EXPECT_EQ(s.claims->ActiveInstanceId(), std::optional<std::string>(kInstance));
    // Called as the popup would after its own payment. This step only has to move the final to
    // Claimed, and no reward may go through the achievement rewarder.
    s.claims->FinalAchievementClaimed("fin", "Daily", kInstance);
    s.Settle();
    EXPECT_EQ(s.Status("fin"), S::Claimed);
    EXPECT_TRUE(s.rewarder.paid.empty()) << "the popup paid; the achievements grant nothing";
    // With an empty instance the double reports nothing running, and the claims must pass that on
    // as no id, not as an empty string.
    s.events.instance.clear();
    EXPECT_EQ(s.claims->ActiveInstanceId(), std::nullopt) << "no instance: the popup pays nothing";
}

// ---- The shipped challenge ---------------------------------------------------------------------

TEST(ShippedDailyChallenge, ThreeDaysOfTasksAndDayZeroMilestonesTheLastTheFinalReward) {
    Data::FolderDataFileSource files(PF_CONTENT_DIR);
    // The set owns the achievements; the milestones below are raw pointers into it and are valid
    // only while it lives.
    const auto set = Data::LoadAchievementSet(files);
    std::map<int, int> tasksByDay;
    std::vector<const Data::AchievementDataBase*> milestones;
    for (const auto& a : set.ForContextId("DailyChallengeEvent")) {
        const auto day = DailyChallengeEvent::DayOf(*a);
        // Stops the test here, because the day is dereferenced on the next line.
        ASSERT_TRUE(day) << a->AchievementId << ": its label is its day";
        if (*day == 0)
            milestones.push_back(a.get());
        else
            ++tasksByDay[*day];
    }
    // The whole map is compared, so a missing day, an extra day or an uneven number of tasks all
    // fail.
    EXPECT_EQ(tasksByDay, (std::map<int, int>{{1, 3}, {2, 3}, {3, 3}}));
    // At least one milestone besides the final, and a guard for the back() calls that follow.
    ASSERT_GE(milestones.size(), 2u);
    // The milestones keep the order in which the set returns them, so the final must also come
    // last in the content.
    EXPECT_EQ(milestones.back()->AchievementId, "DailyChallengeFinal");
    const auto* rewards = milestones.back()->Reward();
    // A final without rewards has to stop the test before the size is read through the pointer.
    ASSERT_NE(rewards, nullptr);
    EXPECT_GE(rewards->size(), 1u);
    EXPECT_LE(rewards->size(), 3u) << "the final popup has three slots";
    // Every task pays challenge points: the milestones fill from play.
    for (const auto& a : set.ForContextId("DailyChallengeEvent")) {
        // Skips the milestones: they are reached with points and need not pay any.
        if (DailyChallengeEvent::DayOf(*a) == 0) continue;
        bool points = false;
        for (const auto& r : *a->Reward()) points = points || r.Currency == CurrencyType::DailyChallengePoints;
        EXPECT_TRUE(points) << a->AchievementId;
    }
}

}  // namespace
