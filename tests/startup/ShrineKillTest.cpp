// The game binary, started as a child process, killed by SIGKILL while the player heals the
// shrine of the island over the sea: its board holds the solved tile, the pin opens it, the tile
// flies off into the goal, Continue on the healed overlay closes the board, the shrine heals and
// the island's reward popup pays; the completed island sends the player home. A kill lands
// before each rename of the board's, the task record's, the player record's and the ledger's
// files and of the save commit (one kill per run); the game then starts again on the same folder
// and runs a while without a touch. Whatever the moment, either nothing happened (the solved
// tile still on its board, nothing paid) or the shrine's task is recorded once, its board gone
// and marked completed once, the island completed once and its rewards paid once.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/MergeGridData.h"
#include "data/records/MergeGridState.h"
#include "data/records/PlayerState.h"
#include "data/records/TaskState.h"
#include "startup/ChildGame.h"

namespace {

namespace fs = std::filesystem;
using KillTest::Outcome;
using GridState = Pebblefen::Data::MergeGridState;
using Pebblefen::Data::CurrencyType;
using Pebblefen::Data::PlayerState;
using Pebblefen::Data::TaskState;
using Pebblefen::Data::TileType;

constexpr const char* kRecords = "MergeGridState:TaskState:PlayerState:RewardLedgerState:savecommit";
constexpr const char* kShrineTask = "ShrineTask-Island01";
constexpr const char* kShrineGrid = "PuzzleShrine-Island01";

// The shrine's board laid out once from its configuration.
constexpr const char* kLayOut = R"(wait-scene Preloader 60
command tutorials-off
wait-scene Island01 60
advance 2
click Tasks/ShrineTask/Button/Pin
wait-object MergeArea/MergeGrid/Tiles/-2_1 5
advance 1
quit
)";

constexpr const char* kSession = R"(wait-scene Preloader 60
command tutorials-off
wait-scene Island01 60
advance 3
click Tasks/ShrineTask/Button/Pin
wait-object MergeArea/BoardCanvas/ShrineHealedView/Continue 20
advance 1
click MergeArea/BoardCanvas/ShrineHealedView/Continue
wait-object UiRoot/PebblefenMvp/UserInterface/Region/LevelCompleteView/Window/CollectButton 20
advance 0.5
click UiRoot/PebblefenMvp/UserInterface/Region/LevelCompleteView/Window/CollectButton
wait-object UiRoot/PebblefenMvp/UserInterface/Region/MultiRewardView/SkipButton 20
click UiRoot/PebblefenMvp/UserInterface/Region/MultiRewardView/SkipButton
wait-log 20 Completed island: Island01
wait-scene GameHub 30
advance 2
pause
resume
quit
)";

// After a kill: the world, wherever the player stands, and time for a completion left
// unfinished to run (the island's level-complete popup, when it shows, collected; its reward
// popup flies by itself).
constexpr const char* kRestart = R"(wait-scene Bootstrap 5
wait-scene Preloader 60
command tutorials-off
click-if UiRoot/PebblefenMvp/UserInterface/Region/LevelCompleteView/Window/CollectButton 20
advance 30
pause
resume
quit
)";

class ShrineKill : public ::testing::Test, protected KillTest::ChildGame {
protected:
    ShrineKill() : ChildGame("shrine-kill") {}

    static double Gems(const PlayerState& player) {
        auto it = player.Currencies.find(CurrencyType::Gems);
        return it == player.Currencies.end() ? 0 : it->second;
    }
    static int SolvedTiles(const GridState& grids) {
        auto it = grids.Grids.find(kShrineGrid);
        if (it == grids.Grids.end()) return 0;
        int n = 0;
        for (const auto& [pos, tile] : it->second.KeysAndValues())
            n += tile.Type == TileType::ShrineTile && tile.Level == 4;
        return n;
    }
    // "" when the records agree (see above).
    static std::string CheckRecords(const fs::path& data, double gemsAtStart) {
        auto grids = Read<GridState>(data);
        auto tasks = Read<TaskState>(data);
        auto player = Read<PlayerState>(data);
        if (!grids || !tasks || !player) return "a record did not load";
        const bool recorded = tasks->CompletedTasksHash.count(kShrineTask) != 0;
        const auto done = std::count(grids->CompletedGrids.begin(), grids->CompletedGrids.end(), kShrineGrid);
        const auto islands = std::count(player->CompletedIslands.begin(), player->CompletedIslands.end(), "Island01");
        const double gems = Gems(*player) - gemsAtStart;
        const std::string seen = std::string(recorded ? "recorded" : "not recorded") + ", board " +
                                 (grids->Grids.count(kShrineGrid) ? "saved" : "gone") + ", done " +
                                 std::to_string(done) + " times, " + std::to_string(SolvedTiles(*grids)) +
                                 " solved tiles, island completed " + std::to_string(islands) + " times, " +
                                 std::to_string(gems) + " gems paid";
        if (recorded) return !grids->Grids.count(kShrineGrid) && done == 1 && islands == 1 && gems == 20 ? "" : seen;
        // Not begun: the solved tile still there, nothing done or paid.
        return done == 0 && SolvedTiles(*grids) == 1 && islands == 0 && gems == 0 ? "" : seen;
    }
};

TEST_F(ShrineKill, AKillWhileHealingTheShrinePaysOnceAndASolvedShrineStillCompletes) {
    const fs::path first = tmp / "first";
    ASSERT_EQ(RunGame(first, Script("first", KillTest::kFirstRun)).exitCode, 0);
    // The player stands on the island over the sea, whose shrine's board is laid out ...
    auto player = Read<PlayerState>(first);
    ASSERT_TRUE(player);
    player->CurrentLand = 2;
    player->ExploredIslands = {"Island01"};
    Write(first, *player);
    ASSERT_EQ(RunGame(first, Script("layout", kLayOut)).exitCode, 0);
    // ... and solved: its top tile on a free cell.
    auto grids = Read<GridState>(first);
    ASSERT_TRUE(grids);
    ASSERT_TRUE(grids->Grids.count(kShrineGrid));
    Pebblefen::Data::MergeTileData solved;
    solved.Type = TileType::ShrineTile;
    solved.Level = 4;
    grids->Grids[kShrineGrid].Add({-4, 1, 0}, solved);
    Write(first, *grids);
    player = Read<PlayerState>(first);
    ASSERT_TRUE(player);
    const double gemsAtStart = Gems(*player);
    ASSERT_EQ(CheckRecords(first, gemsAtStart), "");

    const fs::path session = Script("session", kSession);
    const fs::path restart = Script("restart", kRestart);
    const KillTest::Renames renames = CountRenames(first, session, kRecords);
    {
        auto tasks = Read<TaskState>(renames.folder);
        ASSERT_TRUE(tasks);
        EXPECT_EQ(tasks->CompletedTasksHash.count(kShrineTask), 1u) << renames.log;
    }
    EXPECT_EQ(CheckRecords(renames.folder, gemsAtStart), "");
    ASSERT_GT(renames.count, 4) << renames.log;

    // The board's opening, the tiles' removal with the board marked done, the reward rows and
    // their landings, the task's and the island's record and the pause's flush (38 writes in
    // all): a kill must land before at least 34 of them.
    KillBeforeEveryRename(first, session, restart, renames, 1, kRecords, 34,
                          [&](const fs::path& data, const Outcome& again) {
                              EXPECT_EQ(again.log.find("[exception]"), std::string::npos) << again.log;
                              EXPECT_EQ(CheckRecords(data, gemsAtStart), "") << again.log;
                          });
}

}  // namespace
