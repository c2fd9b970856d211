// The game binary, started as a child process, killed by SIGKILL in the middle of a session of
// taps, holds and merges on the board: before each rename of the board's or the player's record
// file (the crash-safe writes' steps), one kill per run. After each kill the game starts again
// on the same folder and quits; then the records on disk load whole (the start board is there,
// its coffees match the supply its producers gave) and no energy was paid for an item that is
// not on the board.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "data/MergeGridData.h"
#include "data/TileType.h"
#include "data/records/MergeGridState.h"
#include "data/records/PlayerState.h"
#include "framework/data/FileIO.h"
#include "framework/data/SaveManagerBase.h"
#include "platform/base/Clock.h"
#include "platform/engine/Runtime.h"
#include "startup/ChildGame.h"
#include "support/Files.h"

namespace fs = std::filesystem;

namespace {

using Pebblefen::Data::TileType;
using GridState = Pebblefen::Data::MergeGridState;
using KillTest::Outcome;

constexpr int kStartEnergy = 100;
constexpr int kCoffeeSupply = 4;  // each coffee producer's capacity at level 0

// Taps and merges on the first coffee producer, a hold on the second, a merge of what it gave;
// the app is sent to the background twice, which writes every record.
constexpr const char* kSession = R"(wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 60
click Canvas/MainCanvas/BottomBar/BoardButton
wait-object MergeArea/MergeGrid/Tiles/-3_1 5
click MergeArea/MergeGrid/Tiles/-3_1
click MergeArea/MergeGrid/Tiles/-3_1
advance 0.7
click MergeArea/MergeGrid/Tiles/-3_1
advance 0.7
drag MergeArea/MergeGrid/Tiles/-4_1 MergeArea/MergeGrid/Tiles/-3_2
advance 0.7
pause
resume
click MergeArea/MergeGrid/Tiles/-3_1
click MergeArea/MergeGrid/Tiles/-3_1
advance 0.7
click MergeArea/MergeGrid/Tiles/-3_1
advance 0.7
drag MergeArea/MergeGrid/Tiles/-4_1 MergeArea/MergeGrid/Tiles/-4_0
advance 0.7
click MergeArea/MergeGrid/Tiles/-1_1
advance 0.5
hold MergeArea/MergeGrid/Tiles/-1_1 0.65
pause
resume
advance 0.7
drag MergeArea/MergeGrid/Tiles/-1_2 MergeArea/MergeGrid/Tiles/-2_2
advance 2
expect-sprite MergeArea/MergeGrid/Tiles/-3_2/TileSprite Coffee_1
expect-sprite MergeArea/MergeGrid/Tiles/-4_0/TileSprite Coffee_1
expect-sprite MergeArea/MergeGrid/Tiles/-2_2/TileSprite Coffee_1
expect-text Canvas/MainCanvas/TopBar/Energy/Label "93"
quit
)";

class BoardKill : public ::testing::Test, protected KillTest::ChildGame {
protected:
    BoardKill() : ChildGame("board-kill") {}

    // The saved board and player as a restart finds them. Returns the items' description for
    // messages.
    static std::string CheckRecords(const fs::path& data) {
        auto grids = Read<GridState>(data);
        auto player = Read<Pebblefen::Data::PlayerState>(data);
        if (!grids || !player) return "a record did not load";
        auto it = grids->Grids.find(GridState::InventoryKey);
        if (it == grids->Grids.end()) return "no main board";
        int coffeeUnits = 0, supplyGiven = 0, others = 0;
        std::string items;
        for (const auto& [pos, tile] : it->second.KeysAndValues()) {
            items += Pebblefen::Data::ToString(tile.Type) + " L" + std::to_string(tile.Level) + "; ";
            if (tile.Type == TileType::Coffee)
                coffeeUnits += 1 << tile.Level;
            else
                ++others;
            if (tile.Type == TileType::ProducerCoffee && tile.ProducerState)
                supplyGiven += kCoffeeSupply - tile.ProducerState->Supply;
        }
        const auto energyAt = player->Currencies.find(Pebblefen::Data::CurrencyType::Energy);
        if (energyAt == player->Currencies.end()) return "no energy balance";
        const int paid = kStartEnergy - static_cast<int>(energyAt->second);
        std::string problems;
        if (others != 11) problems += "the start board has 11 items, found " + std::to_string(others) + "; ";
        if (coffeeUnits != supplyGiven)
            problems += std::to_string(coffeeUnits) + " coffees on the board, " + std::to_string(supplyGiven) +
                        " given by the producers; ";
        if (paid > coffeeUnits)
            problems += std::to_string(paid) + " energy paid for " + std::to_string(coffeeUnits) + " coffees; ";
        return problems.empty() ? std::string() : problems + "board: " + items;
    }
};

TEST_F(BoardKill, AKillAtAnyRecordWriteLeavesAWholeBoardAndNoEnergyPaidForALostItem) {
    const fs::path first = tmp / "first";
    ASSERT_EQ(RunGame(first, Script("first", KillTest::kFirstRun)).exitCode, 0);
    const fs::path session = Script("session", kSession);
    const fs::path restart = Script("restart", KillTest::kRestart);

    // The whole session once, counting the record renames it makes.
    const KillTest::Renames renames = CountRenames(first, session);
    EXPECT_EQ(CheckRecords(renames.folder), "");
    ASSERT_GT(renames.count, 20) << renames.log;
    ASSERT_NE(renames.log.find("PlayerState"), std::string::npos) << "the session writes the player record too";

    // Every rename (a sampled run's every fourth still meets each of a write's three renames).
    KillBeforeEveryRename(first, session, restart, renames, 1, KillTest::kBoardAndPlayer, 20,
                          [](const fs::path& data, const Outcome& again) {
                              // A kill between the two renames of a write leaves the backup alone, which the
                              // start reports as an error and recovers from.
                              EXPECT_EQ(again.log.find("[exception]"), std::string::npos) << again.log;
                              EXPECT_EQ(CheckRecords(data), "");
                          });
}

}  // namespace
