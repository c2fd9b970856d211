// The game binary, started as a child process, killed by SIGKILL while an area pays and records
// its completion: the café's six tasks are done and its area not yet recorded, so it celebrates
// at load; the level-complete popup is collected and the reward popup skipped. A kill lands
// before each rename of the task record's, the player's, the ledger's and the board's files and
// of the save commit (one kill per run); the game then starts again on the same folder. Whatever
// the moment, the area's gems are paid at most once and only with its ledger row, the area is
// recorded at most once and only once paid, and an area left unrecorded celebrates at the next
// start and completes, paying nothing twice.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/records/PlayerState.h"
#include "data/records/RewardLedgerState.h"
#include "data/records/TaskState.h"
#include "startup/ChildGame.h"

namespace {

namespace fs = std::filesystem;
using KillTest::Outcome;

constexpr const char* kRecords = "TaskState:PlayerState:RewardLedgerState:MergeGridState:savecommit";
constexpr const char* kArea = "Cafe-Zone01-01Cafe_AreaName";
constexpr const char* kClaim = "level:area:Cafe-Zone01-01Cafe_AreaName";

// The celebration at load: the camera, the banner, the popup; collected, the reward popup skipped.
constexpr const char* kCollect = R"(wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 60
wait-object UiRoot/PebblefenMvp/UserInterface/Region/LevelCompleteView/Window/CollectButton 20
advance 0.5
click UiRoot/PebblefenMvp/UserInterface/Region/LevelCompleteView/Window/CollectButton
wait-object UiRoot/PebblefenMvp/UserInterface/Region/MultiRewardView/SkipButton 5
advance 1
click UiRoot/PebblefenMvp/UserInterface/Region/MultiRewardView/SkipButton
wait-gone UiRoot/PebblefenMvp/UserInterface/Region/MultiRewardView/SkipButton 5
advance 6
pause
resume
quit
)";

// The celebration again after a kill: collected; a reward popup, when the rewards were not given
// before, lands them by itself.
constexpr const char* kFinish = R"(wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 60
wait-object UiRoot/PebblefenMvp/UserInterface/Region/LevelCompleteView/Window/CollectButton 20
advance 0.5
click UiRoot/PebblefenMvp/UserInterface/Region/LevelCompleteView/Window/CollectButton
advance 12
pause
resume
quit
)";

// A start again that only looks: an unrecorded area celebrates, and is left to the next run.
constexpr const char* kLook = R"(wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 60
advance 3
quit
)";

class AreaKill : public ::testing::Test, protected KillTest::ChildGame {
protected:
    AreaKill() : ChildGame("area-kill") {}

    static double Gems(const Pebblefen::Data::PlayerState& player) {
        auto it = player.Currencies.find(Pebblefen::Data::CurrencyType::Gems);
        return it == player.Currencies.end() ? 0 : it->second;
    }
    struct Seen {
        double gems = 0;
        int recorded = 0;
        bool claimed = false;
        std::string text;
    };
    static Seen Look(const fs::path& data) {
        Seen seen;
        auto player = Read<Pebblefen::Data::PlayerState>(data);
        auto tasks = Read<Pebblefen::Data::TaskState>(data);
        auto ledger = Read<Pebblefen::Data::RewardLedgerState>(data);
        if (!player || !tasks || !ledger) {
            seen.text = "a record did not load";
            return seen;
        }
        seen.gems = Gems(*player);
        seen.recorded = static_cast<int>(std::count(tasks->CompletedAreas.begin(), tasks->CompletedAreas.end(), kArea));
        seen.claimed = ledger->HasClaim(kClaim);
        seen.text = std::to_string(seen.gems) + " gems, recorded " + std::to_string(seen.recorded) + " times, " +
                    (seen.claimed ? "claimed" : "not claimed");
        return seen;
    }
    // "" when the records agree with an area paid at most once (see above).
    static std::string Check(const Seen& seen, double gemsAtStart) {
        if (!seen.text.empty() && seen.text == "a record did not load") return seen.text;
        const double paid = seen.gems - gemsAtStart;
        if (paid != 0 && paid != 10) return seen.text;
        if (paid == 10 && !seen.claimed) return seen.text;
        if (seen.recorded > 1 || (seen.recorded == 1 && paid != 10)) return seen.text;
        return "";
    }
};

TEST_F(AreaKill, AKillWhileAnAreaPaysPaysItOnceAndTheAreaStillCompletesAfterTheRestart) {
    const fs::path first = tmp / "first";
    ASSERT_EQ(RunGame(first, Script("first", KillTest::kFirstRun)).exitCode, 0);
    // The café's tasks all done, its area not yet recorded.
    auto tasks = Read<Pebblefen::Data::TaskState>(first);
    ASSERT_TRUE(tasks);
    for (const char* task :
         {"001ClearDoor", "002SweepFloor", "003RepairWalls", "014CleanBoxes", "015PlaceTables", "016PlacePlants"})
        tasks->CompletedTasksHash.insert(std::string("Cafe-Zone01-01Cafe-") + task);
    tasks->CompletedAreas.clear();
    Write(first, *tasks);
    auto player = Read<Pebblefen::Data::PlayerState>(first);
    ASSERT_TRUE(player);
    const double gemsAtStart = Gems(*player);

    const fs::path session = Script("session", kCollect);
    const fs::path look = Script("look", kLook);
    const fs::path finish = Script("finish", kFinish);
    const KillTest::Renames renames = CountRenames(first, session, kRecords);
    {
        const Seen whole = Look(renames.folder);
        EXPECT_EQ(whole.recorded, 1) << whole.text << "\n" << renames.log;
        EXPECT_EQ(whole.gems, gemsAtStart + 10) << whole.text;
    }
    ASSERT_GT(renames.count, 3) << renames.log;

    // The start's commit, the ledger's row, the landing of the gems and the chest, the area's
    // record and the saves between (32 writes in all): a kill must land before at least 20.
    int finishedLater = 0;
    KillBeforeEveryRename(first, session, look, renames, 1, kRecords, 20,
                          [&](const fs::path& data, const Outcome& again) {
                              EXPECT_EQ(again.log.find("[exception]"), std::string::npos) << again.log;
                              const Seen seen = Look(data);
                              EXPECT_EQ(Check(seen, gemsAtStart), "");
                              if (seen.recorded == 1) return;
                              // Left unrecorded: the next start celebrates again and completes, paying nothing twice.
                              ++finishedLater;
                              const Outcome collect = RunGame(data, finish, {}, renames.endedClock + 60);
                              EXPECT_EQ(collect.exitCode, 0) << collect.log;
                              const Seen after = Look(data);
                              EXPECT_EQ(after.recorded, 1) << after.text;
                              EXPECT_EQ(after.gems, gemsAtStart + 10) << after.text;
                          });
    std::cout << "[ later    ] " << finishedLater << " runs left the area to the next start, which completed it\n";
    EXPECT_GT(finishedLater, 0);
}

}  // namespace
