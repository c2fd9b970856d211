// The game binary, started as a child process, killed by SIGKILL before each rename of the
// achievement record, the reward ledger and the player record while the bats' reward track pays:
//   - a milestone claimed with one tap on the strip button (the ledger's row, Claimed saved, the
//     popup's landing, the coins, the row delivered);
//   - an ended instance settled at the next start (the claim window shown, its claim tapped, the
//     reward popup open, the milestones marked, the instance cleared and the next run started).
// The game then starts again on the same folder and the player taps what is shown once more:
// whatever the moment, every milestone's reward was paid exactly once and none is lost.
#include <gtest/gtest.h>

#include <functional>

#include "achievements/framework/AchievementSnapshots.h"
#include "achievements/framework/AchievementState.h"
#include "data/records/PlayerState.h"
#include "data/records/RewardLedgerState.h"
#include "data/records/TaskState.h"
#include "startup/ChildGame.h"

namespace {

namespace fs = std::filesystem;
using KillTest::Outcome;
using namespace Pebblefen;
using Data::AchievementEventType;
using Data::AchievementStatus;
using TestSupport::SavedBalance;

constexpr const char* kRecords = "AchievementState:RewardLedgerState:PlayerState";
constexpr const char* kTrigger = "Cafe-Zone01-03CafeKitchen-001CleanDebris";
// At the first run's clock (2027-01-15) the schedule runs the bats' 14th instance; the 13th ended
// on 2026-12-31.
constexpr const char* kRunning = "BatsRewardTrackEvent__s14";
constexpr const char* kEnded = "BatsRewardTrackEvent__s13";
constexpr const char* kButton = "MergeArea/BoardCanvas/TaskCardView/Scroll/Content/Events/BatsRewardTrackEventView";
constexpr int kTrack1Coins = 25;  // BatsTrack1 pays 25 coins, BatsTrack2 20 energy

// One tap on the button claims BatsTrack1; its popup skipped to the end.
constexpr const char* kTapSession = R"(wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 60
click Canvas/MainCanvas/BottomBar/BoardButton
wait-object MergeArea/BoardCanvas/TaskCardView/Scroll/Content/Events/BatsRewardTrackEventView/Claim 10
advance 1
click MergeArea/BoardCanvas/TaskCardView/Scroll/Content/Events/BatsRewardTrackEventView
wait-object UiRoot/PebblefenMvp/UserInterface/Region/MultiRewardView/SkipButton 5
advance 1
click UiRoot/PebblefenMvp/UserInterface/Region/MultiRewardView/SkipButton
wait-gone UiRoot/PebblefenMvp/UserInterface/Region/MultiRewardView 5
advance 2
quit
)";

// The next start: a popup the kill cut short comes again (a row the kill left open lands its
// rewards first, which holds the board's button a moment); then the player taps the button once
// more (it claims BatsTrack1 when the first tap did not get through, else there is nothing to
// claim).
constexpr const char* kTapRestart = R"(wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 60
advance 2
click-if UiRoot/PebblefenMvp/UserInterface/Region/MultiRewardView/SkipButton 3
advance 4
click Canvas/MainCanvas/BottomBar/BoardButton
wait-object MergeArea/BoardCanvas/TaskCardView/Scroll/Content/Events/BatsRewardTrackEventView 10
advance 1
click MergeArea/BoardCanvas/TaskCardView/Scroll/Content/Events/BatsRewardTrackEventView
advance 1
click-if UiRoot/PebblefenMvp/UserInterface/Region/MultiRewardView/SkipButton 3
advance 2
quit
)";

// The ended instance's claim window at the start, its claim, the reward popup skipped.
constexpr const char* kEndSession = R"(wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 60
wait-object UiRoot/PebblefenMvp/UserInterface/Region/UnclaimedRewardsView/Window/ClaimButton 90
advance 1
click UiRoot/PebblefenMvp/UserInterface/Region/UnclaimedRewardsView/Window/ClaimButton
wait-object UiRoot/PebblefenMvp/UserInterface/Region/MultiRewardView/SkipButton 5
advance 1
click UiRoot/PebblefenMvp/UserInterface/Region/MultiRewardView/SkipButton
wait-gone UiRoot/PebblefenMvp/UserInterface/Region/MultiRewardView 5
advance 2
click-if UiRoot/PebblefenMvp/UserInterface/Region/BatsRewardTrackEventView/Window/PlayClaimButton 5
advance 3
quit
)";

// The next start: a popup cut short comes again, or the claim window when the kill came before
// the grant; the player taps what is shown, and the world runs long enough for the event cache's
// minute.
constexpr const char* kEndRestart = R"(wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 60
advance 2
click-if UiRoot/PebblefenMvp/UserInterface/Region/MultiRewardView/SkipButton 3
advance 70
click-if UiRoot/PebblefenMvp/UserInterface/Region/UnclaimedRewardsView/Window/ClaimButton 3
advance 1
click-if UiRoot/PebblefenMvp/UserInterface/Region/MultiRewardView/SkipButton 3
advance 2
click-if UiRoot/PebblefenMvp/UserInterface/Region/BatsRewardTrackEventView/Window/PlayClaimButton 5
advance 3
quit
)";

class RewardTrackKill : public ::testing::Test, protected KillTest::ChildGame {
protected:
    RewardTrackKill() : ChildGame("reward-track-kill") {}

    static int Rows(const fs::path& data, const std::string& key) { return TestSupport::SavedClaimKeys(data, key); }

    // The first run's folder with the events' trigger done, the player at level 1 and the record
    // holding `instance` of the bats' track with 30 points: the milestones in `reached` reached.
    fs::path Prepare(const std::string& instance, const std::vector<std::string>& reached, std::int64_t points) {
        const fs::path first = tmp / "first";
        KeepBonusButtonOut(first);
        EXPECT_EQ(RunGame(first, Script("first", KillTest::kFirstRun)).exitCode, 0);
        auto player = Read<Data::PlayerState>(first);
        EXPECT_TRUE(player);
        player->XpLevel = 1;
        Write(first, *player);
        auto tasks = Read<Data::TaskState>(first);
        EXPECT_TRUE(tasks);
        tasks->CompletedTasksHash.insert(kTrigger);
        Write(first, *tasks);
        auto state = Read<Achievements::AchievementState>(first);
        EXPECT_TRUE(state);
        state->SetNow(
            [] { return Framework::Data::SaveTime(std::chrono::milliseconds(KillTest::kFirstRunClock * 1000)); });
        state->SetActiveEventInstance(AchievementEventType::RewardTrack, instance);
        state->AchievementStats["OrderPoints_Earned"] = points;
        for (const char* id : {"BatsTrack1", "BatsTrack2", "BatsTrack3", "BatsTrack4"}) {
            const bool isReached = std::find(reached.begin(), reached.end(), id) != reached.end();
            state->SetAchievementStatus(id, isReached ? AchievementStatus::Completed : AchievementStatus::Unlocked);
            if (!isReached)
                state->AchievementSnapshots[id] = std::make_unique<Achievements::AchievementStatSnapshotLong>();
        }
        Write(first, *state);
        return first;
    }
};

// Each walk over the renames is split into kParts interleaved parts (part p kills before renames
// p, p + kParts, ...), run as tests side by side: together they kill before every rename. Under
// the sanitizers each kill starts the game twice, and a whole walk took past ctest's time limit.
constexpr int kParts = 4;
class RewardTrackKillPart : public RewardTrackKill, public ::testing::WithParamInterface<int> {
protected:
    int From() const { return GetParam(); }
    // The part's share of the whole walk's minimum (the shares add up to it).
    int Minimum(int whole) const { return whole / kParts + (From() < whole % kParts ? 1 : 0); }

    // Kills this part's share of the session's renames (one rename of kRecords each) and checks
    // after each restart that the track's first milestone paid its coins once under `key`, then
    // what `check` adds about the record.
    void Walk(const fs::path& first, const char* sessionText, const char* restartText, const std::string& key,
              int wholeMinimum, const std::function<void(const Achievements::AchievementState&)>& check) {
        const double base = SavedBalance(first, Data::CurrencyType::Coins);
        ASSERT_GE(base, 0);
        const fs::path session = Script("session", sessionText);
        const fs::path restart = Script("restart", restartText);
        const KillTest::Renames renames = CountRenames(first, session, kRecords);
        ASSERT_EQ(SavedBalance(renames.folder, Data::CurrencyType::Coins), base + kTrack1Coins) << renames.log;
        ASSERT_EQ(Rows(renames.folder, key), 1) << renames.log;
        ASSERT_GE(renames.count, 4) << renames.log;

        KillBeforeEveryRename(
            first, session, restart, renames, kParts, kRecords, Minimum(wholeMinimum),
            [&](const fs::path& data, const Outcome& again) {
                EXPECT_EQ(again.log.find("[exception]"), std::string::npos) << again.log;
                EXPECT_EQ(SavedBalance(data, Data::CurrencyType::Coins), base + kTrack1Coins)
                    << "paid once, never twice or lost";
                EXPECT_EQ(Rows(data, key), 1);
                auto after = Read<Achievements::AchievementState>(data);
                ASSERT_TRUE(after);
                check(*after);
            },
            From());
    }
};

TEST_P(RewardTrackKillPart, AKillAnywhereInAButtonClaimPaysTheMilestoneOnceAfterTheRestart) {
    Walk(Prepare(kRunning, {"BatsTrack1"}, 12), kTapSession, kTapRestart,
         std::string(kRunning) + ":achievement:BatsTrack1", 30, [](const Achievements::AchievementState& after) {
             EXPECT_EQ(after.GetStatus("BatsTrack1"), AchievementStatus::Claimed);
         });
}

TEST_P(RewardTrackKillPart, AKillAnywhereInAnEndedInstancesSettlementPaysWhatWasLeftOnce) {
    Walk(Prepare(kEnded, {"BatsTrack1", "BatsTrack2"}, 30), kEndSession, kEndRestart,
         std::string(kEnded) + ":end:RewardTrackEnd", 45, [](const Achievements::AchievementState& after) {
             EXPECT_EQ(after.GetActiveEventInstance(AchievementEventType::RewardTrack), kRunning)
                 << "the ended instance is settled and the running one started";
             EXPECT_NE(after.GetStatus("BatsTrack1"), AchievementStatus::Completed);
         });
}

INSTANTIATE_TEST_SUITE_P(Renames, RewardTrackKillPart, ::testing::Range(0, kParts),
                         [](const ::testing::TestParamInfo<int>& part) {
                             return "FromRename" + std::to_string(part.param);
                         });

}  // namespace
