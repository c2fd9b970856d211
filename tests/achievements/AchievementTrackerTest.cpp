// Statistics and processors (increments, seeding, chain start values, the save throttle on the
// game clock), the tracker (rolls at 00:00 UTC and on Sunday, completion within two seconds,
// unlocks, claims) and the commands, on the world of AchievementWorld.h.
#include <gtest/gtest.h>

#include "AchievementWorld.h"
#include "achievements/framework/AchievementSnapshots.h"
#include "support/LogCapture.h"

namespace AchievementsTest {
namespace {

// ---- statistics and processors ---------------------------------------------------------------

TEST(AchievementStats, AnIncrementBeforeTheAchievementsAreOnIsLost) {
    // The early 5 would already pass the target of 3. It is dropped rather than queued for Enable,
    // so counting begins at the seeded 0 and the later increment of 2 gives 2, not 7.
    AchievementWorld w({Long("m", "MergeTile", 3)});
    w.Increment("MergeTile", 5);
    w.Enable();
    EXPECT_EQ(w.State().AchievementStats["MergeTile"], 0) << "seeded by the achievement, without the early 5";
    w.Increment("MergeTile", 2);
    EXPECT_EQ(w.State().AchievementStats["MergeTile"], 2);
}

TEST(AchievementStats, AnIncrementNamesEveryAchievementOnItsStatistic) {
    AchievementWorld w({Long("a", "MergeTile", 3), Long("b", "Other", 3), Long("c", "MergeTile", 9)});
    w.Enable();
    // Whatever enabling itself raised is dropped here, so the two entries checked below belong to
    // the two increments.
    w.statRefreshes.clear();
    w.Increment("MergeTile");
    // A statistic that no achievement counts on is still stored and still raises a refresh, with
    // an empty id list. Listeners must therefore accept a refresh that names a statistic and no
    // achievement.
    w.Increment("Nobody", 4);
    ASSERT_EQ(w.statRefreshes.size(), 2u);
    EXPECT_EQ(w.statRefreshes[0].AchievementIds, (std::vector<std::string>{"a", "c"}));
    EXPECT_TRUE(w.statRefreshes[1].AchievementIds.empty());
    EXPECT_EQ(w.State().AchievementStats["Nobody"], 4);
}

TEST(AchievementStats, AnIncrementFiredByARefreshListenerLeavesTheOuterRefreshWhole) {
    AchievementWorld w({Long("a", "MergeTile", 3), Long("b", "Other", 3), Long("c", "MergeTile", 9)});
    // The order of the two subscriptions matters. The nested listener hears the merge first and
    // raises its own refresh inside that delivery, so the later listener receives the inner signal
    // before the outer one.
    w.Enable();
    // A listener that counts on the merge statistic raises another; a later listener still hears
    // the merge's own refresh, increment after increment.
    auto nested = w.bus.Subscribe<RefreshAchievementsSignal>([&w](const RefreshAchievementsSignal& s) {
        // The filter on the statistic ends the recursion: the refresh of Other comes back to this
        // same listener, and counting on it again would go on without end.
        if (s.StatId == "MergeTile") w.Increment("Other");
    });
    std::vector<RefreshAchievementsSignal> heardAfter;
    auto later = w.bus.Subscribe<RefreshAchievementsSignal>(
        [&heardAfter](const RefreshAchievementsSignal& s) { heardAfter.push_back(s); });
    w.Increment("MergeTile");
    w.Increment("MergeTile");
    ASSERT_EQ(heardAfter.size(), 4u);
    // Two merges give four signals in the order Other, MergeTile, Other, MergeTile, so indexes 0
    // and 2 are the inner ones and 1 and 3 the outer. If the id list were shared between nested
    // increments, the outer signal would arrive with "b" instead of "a" and "c".
    for (int i : {0, 2}) {
        EXPECT_EQ(heardAfter[i].StatId, "Other");
        EXPECT_EQ(heardAfter[i].AchievementIds, (std::vector<std::string>{"b"}));
        EXPECT_EQ(heardAfter[i + 1].StatId, "MergeTile");
        EXPECT_EQ(heardAfter[i + 1].AchievementIds, (std::vector<std::string>{"a", "c"}));
    }
    EXPECT_EQ(w.State().AchievementStats["Other"], 2);
}

// One row of the chain table. The parent's target is 10 and the child's is 40 in each row; the row
// varies what is stored before the child starts.
struct StartCase {
    const char* legend;
    std::int64_t statBefore;        // -1: the statistic does not exist yet
    std::int64_t parentDefault;     // the parent's DefaultValue
    bool parentRunning;             // the parent has a snapshot when the child starts
    std::int64_t parentStart;       // its start value, when running
    // The parent's start plus its target of 10 when the parent runs, otherwise the current
    // statistic plus 10.
    std::int64_t expectedStart;     // the child's start value
    // The statistic minus the child's start. It is negative until the parent's target is passed
    // and is not cut off at zero.
    std::int64_t expectedProgress;  // the child's progress right away
};

class ChainStarts : public ::testing::TestWithParam<StartCase> {};

TEST_P(ChainStarts, AChildStartsWhereItsParentsTargetEnds) {
    const auto& c = GetParam();
    auto parent = Long("p", "MergeTile", 10);
    parent->DefaultValue = c.parentDefault;
    auto child = Long("c", "MergeTile", 40);
    child->ParentId = "p";
    AchievementWorld w({parent, child});
    // A row with -1 must leave the key absent. Writing a 0 instead would count as an existing
    // statistic, and the parent's default would not be used as the seed.
    if (c.statBefore >= 0) w.State().AchievementStats["MergeTile"] = c.statBefore;
    // A saved snapshot is what makes the parent count as running, so the test plants one by hand
    // instead of making a processor for the parent.
    if (c.parentRunning) {
        auto snap = std::make_unique<AchievementStatSnapshotLong>();
        snap->StartValue = c.parentStart;
        w.State().AchievementSnapshots["p"] = std::move(snap);
    }
    // The factory is called directly, without Enable, so that no tracker makes processors or
    // snapshots first and the row's setup is what Initialize finds.
    auto processor = w.factory->Create(*child);
    ASSERT_NE(processor, nullptr);
    processor->Initialize();
    auto* snap = dynamic_cast<AchievementStatSnapshotLong*>(w.State().AchievementSnapshots["c"].get());
    // A missing snapshot and one of another type both give null from the cast, so this stops the
    // test before the pointer is read.
    ASSERT_NE(snap, nullptr);
    EXPECT_EQ(snap->StartValue, c.expectedStart) << c.legend;
    std::int64_t current = 0, max = 0;
    processor->GetProgress(current, max);
    EXPECT_EQ(current, c.expectedProgress) << c.legend;
    EXPECT_EQ(max, 40);
}

// First row: the parent started at 2, so the child starts at 2 + 10 = 12, and with the statistic
// at 4 its progress is 4 - 12 = -8. Second row: no parent snapshot, so 4 + 10 = 14 and 4 - 14 =
// -10. Third row: the absent statistic is seeded with 5, giving 15 and -10. Fourth row: a parent
// that started at the current 7 gives 17, the same as the rule for a parent that is not running.
INSTANTIATE_TEST_SUITE_P(Table, ChainStarts,
                         ::testing::Values(StartCase{"parent running", 4, 0, true, 2, 12, -8},
                                           StartCase{"parent not running", 4, 0, false, 0, 14, -10},
                                           StartCase{"parent not running seeds its default", -1, 5, false, 0, 15, -10},
                                           StartCase{"both cases agree when made together", 7, 0, true, 7, 17, -10}));

// Seeding happens once per statistic, by whichever processor is initialized first. The second one
// finds 5, takes it as its own start and so shows 5 - 5 = 0; its own default neither overwrites
// the 5 nor enters its progress.
TEST(AchievementStats, TheFirstReaderSeedsTheStatisticAndTheSecondReadsIt) {
    auto five = Long("five", "Stat", 3);
    five->DefaultValue = 5;
    auto zero = Long("zero", "Stat", 3);
    AchievementWorld w({five, zero});
    auto a = w.factory->Create(*five);
    a->Initialize();
    auto b = w.factory->Create(*zero);
    b->Initialize();
    EXPECT_EQ(w.State().AchievementStats["Stat"], 5);
    // Starting from -1 makes the expected 0 prove that GetProgress wrote the value.
    std::int64_t current = -1, max = 0;
    b->GetProgress(current, max);
    EXPECT_EQ(current, 0);
}

TEST(AchievementStats, AProcessorMadeAgainKeepsItsSavedStartAndDestroyDropsIt) {
    auto a = Long("a", "Stat", 3);
    AchievementWorld w({a});
    // Set before the first Initialize, so 10 becomes the saved start value.
    w.State().AchievementStats["Stat"] = 10;
    auto first = w.factory->Create(*a);
    first->Initialize();
    w.State().AchievementStats["Stat"] = 12;
    // The second processor finds the snapshot left by the first and keeps its start of 10, so
    // progress is 12 - 10 = 2. Taking a new start here would give 12 - 12 = 0 and lose what the
    // player had done.
    auto again = w.factory->Create(*a);  // after a restart
    again->Initialize();
    std::int64_t current = 0, max = 0;
    again->GetProgress(current, max);
    EXPECT_EQ(current, 2);
    const int forced = w.record.forced;
    // Destroy removes the saved start and forces one save, so the removal reaches the stored
    // record as well. A processor made after this would begin from a new start.
    again->Destroy();
    EXPECT_EQ(w.State().AchievementSnapshots.count("a"), 0u);
    EXPECT_EQ(w.record.forced, forced + 1);
}

// A child's start is worked out from its parent's start and target, which are numbers on one
// statistic, so a chain across A and B throws. A type without a processor is milder: Create logs
// an error and returns null, which callers have to check.
TEST(AchievementStats, AChildOnAnotherStatisticIsRefusedAndOtherTypesHaveNoProcessor) {
    TestSupport::LogCapture log;
    auto parent = Long("p", "A", 1);
    auto child = Long("c", "B", 1);
    child->ParentId = "p";
    auto slime = Long("s", "A", 1);
    slime->Type = Data::AchievementType::CleanSlime;
    AchievementWorld w({parent, child, slime});
    EXPECT_THROW(w.factory->Create(*child), std::logic_error);
    EXPECT_EQ(w.factory->Create(*slime), nullptr);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "Achievement type CleanSlime not currently supported"));
}

TEST(AchievementStats, IncrementsBetweenThrottleRunsSaveOnceAndAForcedOneSavesAtOnce) {
    AchievementWorld w({Long("m", "MergeTile", 100)});
    w.Enable();
    w.Frames(2.0f);  // the first throttle run after enabling
    // Saves made while enabling are part of this baseline, so the checks below compare against it
    // and not against zero.
    const int forced = w.record.forced;
    w.Increment("MergeTile");
    w.Increment("MergeTile");
    w.Frames(1.0f);
    EXPECT_EQ(w.record.forced, forced) << "not before two seconds of game time";
    // Brings the time since the increments to 2.25 seconds, past the throttle's two. Both
    // increments go out in a single save.
    w.Frames(1.25f);
    EXPECT_EQ(w.record.forced, forced + 1);
    w.Frames(4.0f);
    EXPECT_EQ(w.record.forced, forced + 1) << "nothing changed since";
    // The third argument forces the save past the throttle. The saved value of 3 is the two
    // earlier merges plus this one.
    w.Increment("MergeTile", 1, true);
    EXPECT_EQ(w.record.forced, forced + 2);
    EXPECT_EQ(w.record.saved.AchievementStats["MergeTile"], 3);
}

// A signal with a StatId tells listeners about one statistic; one without it asks for a refresh of
// all and marks the state for saving. Later tests fire the empty signal for that reason, to bring
// about a check without changing a statistic.
TEST(AchievementStats, ARefreshOfAllSchedulesASaveAndOneNamingAStatisticDoesNot) {
    AchievementWorld w({Long("m", "MergeTile", 100)});
    w.Enable();
    w.Frames(2.5f);
    const int forced = w.record.forced;
    RefreshAchievementsSignal named;
    named.StatId = "MergeTile";
    w.bus.Fire(named);
    w.Frames(2.5f);
    EXPECT_EQ(w.record.forced, forced);
    w.bus.Fire(RefreshAchievementsSignal{});
    // A quarter of a second is enough because more than two seconds have passed since the last
    // throttled run. The wait applies between runs and is not a delay added to each request.
    w.Frames(0.25f);
    EXPECT_EQ(w.record.forced, forced + 1);
}

// ---- completion ------------------------------------------------------------------------------

TEST(AchievementCompletion, MergesCompleteAnAchievementWithinTwoSecondsOfGameTime) {
    AchievementWorld w({Long("m", "MergeTile", 3)});
    w.Enable();
    ASSERT_EQ(w.Status("m"), AchievementStatus::Unlocked);
    // Three unforced increments reach the target of 3 exactly, but completion is looked for in the
    // throttled run, so the status stays Unlocked until game time moves.
    for (int i = 0; i < 3; ++i) w.Increment("MergeTile");
    EXPECT_EQ(w.Status("m"), AchievementStatus::Unlocked) << "noticed at the next save, not at the increment";
    w.Frames(2.0f);
    EXPECT_EQ(w.Status("m"), AchievementStatus::Completed);
    EXPECT_EQ(w.completed, std::vector<std::string>{"m"});
    EXPECT_EQ(w.record.saved.GetStatus("m"), AchievementStatus::Completed) << "saved at once";
    // Further throttle runs see the target still reached, and the status, already Completed, keeps
    // the completion from being raised again.
    w.Frames(6.0f);
    EXPECT_EQ(w.completed.size(), 1u) << "completed once";
}

TEST(AchievementCompletion, AForcedIncrementCompletesBeforeTheFiringCallReturns) {
    AchievementWorld w({Long("m", "MergeTile", 1)});
    w.Enable();
    // Forcing runs the save and its completion check inside the call. Other tests use the same
    // forced increment to reach an achievement without stepping frames.
    w.Increment("MergeTile", 1, true);
    EXPECT_EQ(w.Status("m"), AchievementStatus::Completed);
}

// ---- rolls -----------------------------------------------------------------------------------

Data::AchievementList Dailies() {
    // Nine achievements on eight statistics. The dailies cover five statistics because d5 and d5b
    // share S5, which lets the roll tests tell a limit on statistics from a limit on achievements.
    // The weeklies have one statistic each.
    return {Long("d1", "S1", 5, AchievementRefresh::Daily),  Long("d2", "S2", 5, AchievementRefresh::Daily),
            Long("d3", "S3", 5, AchievementRefresh::Daily),  Long("d4", "S4", 5, AchievementRefresh::Daily),
            Long("d5", "S5", 5, AchievementRefresh::Daily),  Long("d5b", "S5", 9, AchievementRefresh::Daily),
            Long("w1", "W1", 5, AchievementRefresh::Weekly), Long("w2", "W2", 5, AchievementRefresh::Weekly),
            Long("w3", "W3", 5, AchievementRefresh::Weekly)};
}

// Counts achievements, not statistics. For the weeklies of Dailies the two are the same; for the
// dailies S5 would count twice, which is why the tests below count daily groups by hand.
int CountWith(AchievementWorld& w, AchievementRefresh refresh, AchievementStatus status) {
    int n = 0;
    for (const auto& a : w.set->Achievements) n += a->Refresh == refresh && w.Status(a->AchievementId) == status;
    return n;
}

TEST(AchievementRolls, TheFirstStartRollsEveryContextAndUnlocksWholeStatisticGroups) {
    AchievementWorld w(Dailies());
    w.Enable();
    EXPECT_EQ(w.rolled, (std::vector<AchievementRefresh>{AchievementRefresh::Daily, AchievementRefresh::Weekly}));
    // Three of five statistics: S5's two achievements come and go together.
    int unlockedStats = 0;
    // The second character of the name is the digit, so "S3" leads to "d3". S5 is left out of this
    // loop and added once below, as its two achievements are one group.
    for (const char* s : {"S1", "S2", "S3", "S4"})
        unlockedStats += w.Status(std::string("d") + s[1]) == AchievementStatus::Unlocked;
    const bool s5 = w.Status("d5") == AchievementStatus::Unlocked;
    EXPECT_EQ(s5, w.Status("d5b") == AchievementStatus::Unlocked);
    EXPECT_EQ(unlockedStats + (s5 ? 1 : 0), 3);
    EXPECT_EQ(CountWith(w, AchievementRefresh::Weekly, AchievementStatus::Unlocked), 2);
    // A processor exists exactly for the unlocked achievements at this point; a blocked one does
    // not count on its statistic.
    for (const auto& a : w.set->Achievements)
        EXPECT_EQ(w.tracker->HasProcessor(a->AchievementId), w.Status(a->AchievementId) == AchievementStatus::Unlocked);
}

TEST(AchievementRolls, DailiesRollAtTheFirstCheckAfterMidnightUtcAndOnlyOnceADay) {
    AchievementWorld w(Dailies());
    // kMonday is noon UTC, so 11 hours and 59 minutes later is the last minute of Monday and 12
    // hours later is midnight.
    w.time.now = kMonday + 11h + 59min;  // 23:59 Monday
    w.Enable();
    w.rolled.clear();
    // The clock alone does not roll anything. The empty refresh asks for a check, and 2.5 seconds
    // of frames carry it past the throttle.
    w.bus.Fire(RefreshAchievementsSignal{});
    w.Frames(2.5f);
    EXPECT_TRUE(w.rolled.empty()) << "the same day";
    w.time.now = kMonday + 12h;  // 00:00 Tuesday
    w.bus.Fire(RefreshAchievementsSignal{});
    w.Frames(2.5f);
    EXPECT_EQ(w.rolled, std::vector<AchievementRefresh>{AchievementRefresh::Daily});
    // 03:00 on Tuesday is still the UTC day of the last roll, so the check finds nothing due.
    w.time.now += 3h;
    w.bus.Fire(RefreshAchievementsSignal{});
    w.Frames(2.5f);
    EXPECT_EQ(w.rolled.size(), 1u) << "two checks on one UTC day roll once";
}

TEST(AchievementRolls, WeekliesRollOnSundayAtMidnightUtc) {
    AchievementWorld w(Dailies());
    w.Enable();
    w.rolled.clear();
    // Flooring noon on Monday to the day gives Monday 00:00; five days more is Saturday 00:00, and
    // 23:59 is added to that. Going from Monday to here passes several midnights but rolls the
    // dailies once, as a roll is not repeated for each missed day.
    const auto saturdayLate = std::chrono::floor<std::chrono::days>(kMonday) + std::chrono::days(5) + 23h + 59min;
    w.time.now = saturdayLate;
    w.bus.Fire(RefreshAchievementsSignal{});
    w.Frames(2.5f);
    EXPECT_EQ(w.rolled, std::vector<AchievementRefresh>{AchievementRefresh::Daily});
    w.rolled.clear();
    w.time.now = saturdayLate + 1min;  // Sunday 00:00
    w.bus.Fire(RefreshAchievementsSignal{});
    w.Frames(2.5f);
    EXPECT_EQ(w.rolled, (std::vector<AchievementRefresh>{AchievementRefresh::Daily, AchievementRefresh::Weekly}));
    EXPECT_EQ(w.tracker->GetNextAchievementRefresh(AchievementRefresh::Weekly, "E"), Engine::UtcTime::min())
        << "a context the event cache does not hold ended long ago";
}

struct RollCase {
    const char* legend;
    int limit;
    bool oneCompleted;  // d1 reached and unclaimed before the roll
    // Daily statistics unlocked after the second roll; the pair on S5 counts as one, and a
    // completed d1 is not included.
    int unlockedGroups;
};

class RollLimits : public ::testing::TestWithParam<RollCase> {};

TEST_P(RollLimits, TheLimitCountsStatisticsAndAReachedAchievementKeepsItsStatisticOut) {
    const auto& c = GetParam();
    AchievementWorld w(Dailies(), c.limit);
    w.Enable();
    // The status is set directly, so d1 is completed whether or not the first roll drew it.
    if (c.oneCompleted) w.State().SetAchievementStatus("d1", AchievementStatus::Completed);
    w.time.now += 24h;
    w.bus.Fire(RefreshAchievementsSignal{});
    w.Frames(2.5f);
    int groups = 0;
    // d5 stands for the whole S5 group, so d5b is left out to keep the count in statistics.
    for (const char* id : {"d1", "d2", "d3", "d4", "d5"}) groups += w.Status(id) == AchievementStatus::Unlocked;
    EXPECT_EQ(groups, c.unlockedGroups) << c.legend;
    if (c.oneCompleted) {
        EXPECT_EQ(w.Status("d1"), AchievementStatus::Completed);
        // Completed but unclaimed, d1 keeps a processor through the roll; the claim is what ends
        // it.
        EXPECT_TRUE(w.tracker->HasProcessor("d1"));
    }
}

// With d1 completed, S1 leaves the pool and four statistics remain: a limit of 3 unlocks 3 of
// them, and a limit of 9 unlocks all 4. Without it the pool is five, so 9 unlocks 5. The completed
// achievement does not use up a place under the limit.
INSTANTIATE_TEST_SUITE_P(Table, RollLimits,
                         ::testing::Values(RollCase{"limit 3 of 4 candidates", 3, true, 3},
                                           RollCase{"limit above the candidates", 9, false, 5},
                                           RollCase{"limit above, one reserved", 9, true, 4},
                                           RollCase{"limit 0 blocks the pool", 0, false, 0}));

TEST(AchievementRolls, TheSameSeedDrawsTheSameStatistics) {
    // A limit of one out of five statistics makes a differing draw visible; a limit that lets all
    // of them through would pass with any seed.
    AchievementWorld a(Dailies(), 1), b(Dailies(), 1);
    a.Enable();
    b.Enable();
    for (const char* id : {"d1", "d2", "d3", "d4", "d5"}) EXPECT_EQ(a.Status(id), b.Status(id)) << id;
}

TEST(AchievementRolls, BeforeTheEventCacheAnswersTheSaveSlotIsTheOnlyContext) {
    AchievementWorld w({});
    w.events.loaded = false;
    EXPECT_EQ(w.contexts->GetContexts(), std::vector<std::string>{"0"});
    // Once the cache has loaded, an empty list of active events means no contexts at all; the slot
    // "0" is a fallback for the time before loading.
    w.events.loaded = true;
    EXPECT_TRUE(w.contexts->GetContexts().empty());
    Data::EventDataBase e;
    e.CachedName = "Bats";
    w.events.active = {&e};
    EXPECT_EQ(w.contexts->GetContexts(), std::vector<std::string>{"Bats"});
    // The event ends at 15:00 on Monday, before the next midnight, so its end is the answer for a
    // daily. For Never the answer stays the maximum time, even though the event ends.
    w.events.end = kMonday + 3h;
    EXPECT_EQ(w.tracker->GetNextAchievementRefresh(AchievementRefresh::Daily, "Bats"), kMonday + 3h);
    EXPECT_EQ(w.tracker->GetNextAchievementRefresh(AchievementRefresh::Never, "Bats"), Engine::UtcTime::max());
}

// ---- unlocks and claims ----------------------------------------------------------------------

TEST(AchievementClaims, AClaimPaysOnceAndASecondIsRefused) {
    TestSupport::LogCapture log;
    AchievementWorld w({Long("m", "MergeTile", 1)});
    w.Enable();
    EXPECT_FALSE(w.Claim("m")) << "not reached yet";
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "Attempted to claim m but its status is Unlocked"));
    w.Increment("MergeTile", 1, true);
    EXPECT_TRUE(w.Claim("m"));
    EXPECT_FALSE(w.Claim("m"));
    EXPECT_EQ(w.rewarder.paid, std::vector<std::string>{"m"});
    EXPECT_EQ(w.rewarder.reasons, std::vector<std::string>{"AchievementClaimed"});
    EXPECT_EQ(w.record.saved.GetStatus("m"), AchievementStatus::Claimed);
    EXPECT_FALSE(w.tracker->HasProcessor("m"));
    EXPECT_EQ(w.State().AchievementSnapshots.count("m"), 0u);
    EXPECT_EQ(w.analyticsProvider.Names(),
              (std::vector<std::string>{"AchievementActive", "AchievementCompleted", "AchievementClaimed"}));
}

TEST(AchievementClaims, SkipRewardMarksClaimedAndPaysNothing) {
    AchievementWorld w({Long("m", "MergeTile", 1)});
    w.Enable();
    w.Increment("MergeTile", 1, true);
    // The status moves to Claimed as in a paid claim; just the call to the rewarder is left out.
    EXPECT_TRUE(w.Claim("m", true));
    EXPECT_TRUE(w.rewarder.paid.empty());
    EXPECT_EQ(w.Status("m"), AchievementStatus::Claimed);
}

TEST(AchievementClaims, ClaimingThePrerequisiteUnlocksTheNextAndTheChainChildCountsOn) {
    auto apprentice = Long("apprentice", "MergeTile", 2);
    auto master = Long("master", "MergeTile", 3);
    master->ParentId = "apprentice";
    auto regular = Long("regular", "OrderComplete", 2);
    regular->Prerequisites = {"apprentice"};
    auto daily = Long("daily", "Coins_Earned", 2, AchievementRefresh::Daily);
    daily->Prerequisites = {"apprentice"};
    // The daily limit of 0 keeps a roll from unlocking the daily, so its status below comes from
    // the claim.
    AchievementWorld w({apprentice, master, regular, daily}, 0, 0);
    w.Enable();
    // No status is stored while a prerequisite is unclaimed, which differs from Blocked.
    EXPECT_EQ(w.Status("regular"), std::nullopt);
    std::int64_t current = 0, max = 0;
    w.tracker->GetProgress("master", current, max);
    // ParentId does not hold the child back: master already counts from 0 + 2 = 2, so its progress
    // is 0 - 2 = -2. After five merges it is 5 - 2 = 3, its target.
    EXPECT_EQ(current, -2) << "the child counts from where its parent's target ends";
    w.Increment("MergeTile", 2, true);
    EXPECT_EQ(w.Status("apprentice"), AchievementStatus::Completed);
    EXPECT_TRUE(w.Claim("apprentice"));
    EXPECT_EQ(w.Status("regular"), AchievementStatus::Unlocked);
    EXPECT_EQ(w.Status("daily"), AchievementStatus::Blocked) << "a refreshable one waits for a roll";
    w.Increment("MergeTile", 3, true);
    EXPECT_EQ(w.Status("master"), AchievementStatus::Completed);
}

TEST(AchievementClaims, TheClearSignalForgetsAContextAndTheBlockSignalSparesReachedOnes) {
    auto e1 = Long("e1", "Points", 1);
    e1->ContextIds = {"Bats"};
    e1->Category = Data::AchievementCategory::Event;
    auto e2 = Long("e2", "Points", 5);
    e2->ContextIds = {"Bats"};
    e2->Category = Data::AchievementCategory::Event;
    AchievementWorld w({e1, e2});
    Data::EventDataBase bats;
    bats.CachedName = "Bats";
    // The event is made active before Enable, so its context is there when the achievements start.
    w.events.active = {&bats};
    w.Enable();
    // One point completes e1 and leaves e2 at 1 of 5, which gives the block signal one reached and
    // one open achievement on the same statistic.
    w.Increment("Points", 1, true);
    EXPECT_EQ(w.Status("e1"), AchievementStatus::Completed);
    BlockAchievementsCommand::Signal block;
    block.ContextId = "Bats";
    w.bus.Fire(block);
    EXPECT_EQ(w.Status("e1"), AchievementStatus::Completed);
    EXPECT_EQ(w.Status("e2"), AchievementStatus::Blocked);
    ClearAchievementsCommand::Signal clear;
    clear.ContextId = "Bats";
    w.bus.Fire(clear);
    EXPECT_TRUE(w.State().AchievementStatuses.empty());
    // With the stored statuses gone, each achievement of the event is reported as Blocked instead
    // of being left without a status.
    for (const auto& [id, status] : w.tracker->GetEventAchievements("Bats", false))
        EXPECT_EQ(status, AchievementStatus::Blocked) << id;
    EXPECT_FALSE(w.tracker->IsEventAchievementsAllClaimed("Bats", false));
    // A context without achievements has nothing left to claim, so the answer is true. Callers
    // that need a real event must check for it separately.
    EXPECT_TRUE(w.tracker->IsEventAchievementsAllClaimed("Nobody", false));
}

}  // namespace
}  // namespace AchievementsTest
