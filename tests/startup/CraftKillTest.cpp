// The game binary, started as a child process, killed by SIGKILL while the Blacksmith crafts a
// fishing rod: the tool shed's window opens, the rod is started (a Groceries and a Coffee leave
// the board) and rushed (the second pair leaves), which collects it onto the board. A kill lands
// before each rename of the board's, the crafting record's and the ledger's files and of the save
// commit (one kill per run); the game then starts again on the same folder. Whatever the moment,
// the items go in pairs, at most two pairs for the one job, none without it, and the rod arrives
// at most once and only for a job.
#include <gtest/gtest.h>

#include "data/MergeGridData.h"
#include "data/records/CraftingState.h"
#include "data/records/MergeGridState.h"
#include "startup/ChildGame.h"

namespace {

namespace fs = std::filesystem;
using KillTest::Outcome;
using GridState = Pebblefen::Data::MergeGridState;
using Pebblefen::Data::TileType;

constexpr const char* kRecords = "MergeGridState:CraftingState:RewardLedgerState:savecommit";

constexpr const char* kSession = R"(wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 60
advance 1
click Buildings/ToolShed/Tap/Pin
wait-object UiRoot/PebblefenMvp/UserInterface/Region/CraftingView/Window/Recipes/Recipe0/Craft 5
click UiRoot/PebblefenMvp/UserInterface/Region/CraftingView/Window/Recipes/Recipe0/Craft
advance 2
click UiRoot/PebblefenMvp/UserInterface/Region/CraftingView/Window/Queue/Row0/Rush
advance 2
click UiRoot/PebblefenMvp/UserInterface/Region/CraftingView/Window/btnClose
advance 1
pause
resume
quit
)";

class CraftKill : public ::testing::Test, protected KillTest::ChildGame {
protected:
    CraftKill() : ChildGame("craft-kill") {}

    static int Count(const GridState& grids, TileType type, int level) {
        auto it = grids.Grids.find(GridState::InventoryKey);
        if (it == grids.Grids.end()) return -1;
        int n = 0;
        // A boxed item of the start board is not the player's to use.
        for (const auto& [pos, tile] : it->second.KeysAndValues())
            n += tile.Type == type && tile.Level == level && !tile.IsBoxed;
        return n;
    }
    // "" when the items, the job and the rod agree (see above), from the counts at the start.
    static std::string CheckRecords(const fs::path& data, int groceriesAtStart, int coffeeAtStart) {
        auto grids = Read<GridState>(data);
        auto crafting = Read<Pebblefen::Data::CraftingState>(data);
        if (!grids || !crafting) return "a record did not load";
        const int groceries = Count(*grids, TileType::Groceries, 1);
        const int coffee = Count(*grids, TileType::Coffee, 1);
        const int rods = Count(*grids, TileType::BlacksmithCrafting_00_FishingRod, 0);
        std::size_t jobs = 0;
        auto smith = crafting->CraftBuildingState.find(Pebblefen::Data::BuildingId::Blacksmith);
        if (smith != crafting->CraftBuildingState.end()) jobs = smith->second.ProductionQueue.size();
        const std::string seen = std::to_string(groceries) + " groceries, " + std::to_string(coffee) + " coffee, " +
                                 std::to_string(jobs) + " jobs, " + std::to_string(rods) + " rods";
        const int taken = groceriesAtStart - groceries;
        const int made = static_cast<int>(jobs) + rods;
        if (taken != coffeeAtStart - coffee || taken < 0 || made > 1) return seen;
        if (taken < made || taken > 2 * made) return seen;
        return "";
    }
};

TEST_F(CraftKill, AKillWhileCraftingTakesTheItemsOnceAndGivesTheRodOnce) {
    const fs::path first = tmp / "first";
    ASSERT_EQ(RunGame(first, Script("first", KillTest::kFirstRun)).exitCode, 0);
    // Two pairs of a Groceries and a Coffee of level 1 join the start board (whose own Groceries
    // of level 1 is not the player's to use yet).
    auto grids = Read<GridState>(first);
    ASSERT_TRUE(grids);
    Pebblefen::Data::MergeTileData coffee;
    coffee.Type = TileType::Coffee;
    coffee.Level = 1;
    auto& board = grids->Grids[GridState::InventoryKey];
    board.Add({0, 0, 0}, coffee);
    board.Add({-1, 0, 0}, coffee);
    Pebblefen::Data::MergeTileData groceries = coffee;
    groceries.Type = TileType::Groceries;
    board.Add({0, 1, 0}, groceries);
    board.Add({-3, 0, 0}, groceries);
    Write(first, *grids);
    const int groceriesAtStart = Count(*grids, TileType::Groceries, 1);
    const int coffeeAtStart = Count(*grids, TileType::Coffee, 1);
    ASSERT_EQ(CheckRecords(first, groceriesAtStart, coffeeAtStart), "");

    const fs::path session = Script("session", kSession);
    const fs::path restart = Script("restart", KillTest::kRestart);
    const KillTest::Renames renames = CountRenames(first, session, kRecords);
    {
        auto after = Read<GridState>(renames.folder);
        ASSERT_TRUE(after);
        EXPECT_EQ(Count(*after, TileType::BlacksmithCrafting_00_FishingRod, 0), 1) << renames.log;
    }
    EXPECT_EQ(CheckRecords(renames.folder, groceriesAtStart, coffeeAtStart), "");
    ASSERT_GT(renames.count, 4) << renames.log;

    // The start's commit, the queue's saves each second, the rush's commit and the collection's
    // (28 writes in all): a kill must land before at least 24 of them.
    KillBeforeEveryRename(first, session, restart, renames, 1, kRecords, 24,
                          [&](const fs::path& data, const Outcome& again) {
                              EXPECT_EQ(again.log.find("[exception]"), std::string::npos) << again.log;
                              EXPECT_EQ(CheckRecords(data, groceriesAtStart, coffeeAtStart), "");
                          });
}

}  // namespace
