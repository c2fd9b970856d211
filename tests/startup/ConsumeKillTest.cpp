// The game binary, started as a child process, killed by SIGKILL while a tapped coin leaves the
// board and flies to the balance: before each rename of the board's or the player's record file
// and of the save commit (one kill per run). After each kill the game starts again on the same
// folder; then the coin is either still on the board and unpaid, or gone and paid once.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "data/MergeGridData.h"
#include "data/records/MergeGridState.h"
#include "data/records/PlayerState.h"
#include "startup/ChildGame.h"

namespace {

namespace fs = std::filesystem;
using KillTest::Outcome;
using GridState = Pebblefen::Data::MergeGridState;

constexpr const char* kRecords = "MergeGridState:PlayerState:savecommit";

constexpr const char* kFirstRun = R"(wait-scene Preloader 60
command tutorials-off
wait-object Canvas/PrivacyPanel/btnOk 10
click Canvas/PrivacyPanel/AgeToggle/Box
click Canvas/PrivacyPanel/PolicyToggle/Box
click Canvas/PrivacyPanel/btnOk
wait-scene GameHub 30
click Canvas/MainCanvas/BottomBar/BoardButton
wait-object MergeArea/MergeGrid/Tiles/-4_-1 5
advance 1
pause
resume
quit
)";

// The start board's coin (5 coins) tapped away; the effect plays while the records are written.
constexpr const char* kSession = R"(wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 60
click Canvas/MainCanvas/BottomBar/BoardButton
wait-object MergeArea/MergeGrid/Tiles/-4_-1 5
click MergeArea/MergeGrid/Tiles/-4_-1
click MergeArea/MergeGrid/Tiles/-4_-1
advance 0.3
advance 3
pause
resume
expect-text Canvas/MainCanvas/TopBar/Coins/Label "5"
quit
)";

class ConsumeKill : public ::testing::Test, protected KillTest::ChildGame {
protected:
    ConsumeKill() : ChildGame("consume-kill") {}

    // "" when the coin is on the board and unpaid, or gone and paid once.
    static std::string CheckRecords(const fs::path& data) {
        auto grids = Read<GridState>(data);
        auto player = Read<Pebblefen::Data::PlayerState>(data);
        if (!grids || !player) return "a record did not load";
        auto it = grids->Grids.find(GridState::InventoryKey);
        if (it == grids->Grids.end()) return "no main board";
        int coinTiles = 0;
        for (const auto& [pos, tile] : it->second.KeysAndValues())
            coinTiles += tile.Type == Pebblefen::Data::TileType::Gold;
        const auto coinsAt = player->Currencies.find(Pebblefen::Data::CurrencyType::Coins);
        const int coins = coinsAt == player->Currencies.end() ? 0 : static_cast<int>(coinsAt->second);
        if ((coinTiles == 1 && coins == 0) || (coinTiles == 0 && coins == 5)) return "";
        return std::to_string(coinTiles) + " coin tiles on the board and " + std::to_string(coins) + " coins paid";
    }
};

TEST_F(ConsumeKill, AKillDuringAConsumptionLosesNothingAndPaysNothingTwice) {
    const fs::path first = tmp / "first";
    ASSERT_EQ(RunGame(first, Script("first", kFirstRun)).exitCode, 0);
    ASSERT_EQ(CheckRecords(first), "");
    const fs::path session = Script("session", kSession);
    const fs::path restart = Script("restart", KillTest::kRestart);

    const KillTest::Renames renames = CountRenames(first, session, kRecords);
    EXPECT_EQ(CheckRecords(renames.folder), "");
    ASSERT_GT(renames.count, 2) << renames.log;

    // The session renames the board's record four times and the player's twice (the coin's
    // removal, its credit and the pause's flush; the start no longer rewrites the player record):
    // a kill must land before every one.
    KillBeforeEveryRename(first, session, restart, renames, 1, kRecords, 6,
                          [](const fs::path& data, const Outcome& again) {
                              EXPECT_EQ(again.log.find("[exception]"), std::string::npos) << again.log;
                              EXPECT_EQ(CheckRecords(data), "");
                          });
}

}  // namespace
