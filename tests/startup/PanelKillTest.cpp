// The game binary, started as a child process, killed by SIGKILL at every write of the board's
// or the player's record during a session of the information panel's paid actions: a bubble
// popped for gems, a chest's unlock started and finished for gems, an emptied producer rushed,
// an item sold and the sale undone. After each kill the game starts again on the same folder;
// then every payment and what it bought are on disk together, or neither is.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/MergeGridData.h"
#include "data/TileType.h"
#include "data/records/MergeGridState.h"
#include "data/records/PlayerState.h"
#include "data/records/ProducerState.h"
#include "startup/ChildGame.h"

namespace {

namespace fs = std::filesystem;
using Pebblefen::Data::CurrencyType;
using Pebblefen::Data::TileType;
using GridState = Pebblefen::Data::MergeGridState;

constexpr int kStartGems = 30;
constexpr int kPopPrice = 3;     // a level-3 coffee's bubble
constexpr int kUnlockPrice = 4;  // the small chest's whole price, finished at once
constexpr int kSellPrice = 3;    // a level-5 coffee
constexpr int kCoffeeSupply = 4;

#define PANEL "MergeArea/BoardCanvas/MergeInfoPanel/Actions/"
constexpr const char* kSession = R"(wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 60
click Canvas/MainCanvas/BottomBar/BoardButton
wait-object MergeArea/MergeGrid/Tiles/1_5 5
click MergeArea/MergeGrid/Tiles/1_5
advance 0.5
click )" PANEL R"(BubbledView/Button
advance 0.5
click MergeArea/MergeGrid/Tiles/-2_-2
advance 0.5
click )" PANEL R"(UnlockView/Button
advance 0.5
click )" PANEL R"(UnlockingView/Button
advance 0.5
click MergeArea/MergeGrid/Tiles/-3_1
click MergeArea/MergeGrid/Tiles/-3_1
advance 0.7
click MergeArea/MergeGrid/Tiles/-3_1
advance 0.7
click MergeArea/MergeGrid/Tiles/-3_1
advance 0.7
click MergeArea/MergeGrid/Tiles/-3_1
advance 1.5
click )" PANEL R"(RushView/Button
advance 1.5
click MergeArea/MergeGrid/Tiles/1_3
advance 0.5
click )" PANEL R"(SellView/Button
advance 2
click )" PANEL R"(UndoSellView/Button
advance 1
quit
)";
#undef PANEL

class PanelKill : public ::testing::Test, protected KillTest::ChildGame {
protected:
    PanelKill() : ChildGame("panel-kill") {}

    // The first run's board with a bubbled latte, just spawned, and a level-5 coffee on the right
    // column.
    void Prepare(const fs::path& data) {
        const auto ended = LastRunsEnd(data);
        ASSERT_TRUE(ended) << "the first run left no end in its journal";
        const long long now = *ended;
        auto tile = [](const char* key, int type, int level, long long bubble) {
            return std::string("'Grids.Inventory.MergeGrid+=[\"") + key +
                   "\", {\"ActivatedBuffId\": \"\", \"BubbleSpawnTime\": " + std::to_string(bubble) +
                   ", \"Hitpoints\": 0, \"IsBoxed\": false, \"IsPermanent\": false, \"IsTrapped\": false, \"Level\": " +
                   std::to_string(level) +
                   ", \"MaxHitpoints\": 0, \"ProducerState\": null, \"Seed\": 0, \"SocialAvatarBackgroundId\": -1, "
                   "\"SocialAvatarId\": -1, \"Tag\": \"Untagged\", \"Type\": " +
                   std::to_string(type) + "}]'";
        };
        const std::string command = std::string("python3 ") + PF_SAVES_SCRIPT + " set " + data.string() +
                                    " Pebblefen.Scripts.Data.MergeGridState " +
                                    tile("1,5,0", static_cast<int>(TileType::Coffee), 2, now) + " " +
                                    tile("1,3,0", static_cast<int>(TileType::Coffee), 4, INT64_MIN);
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    // What a restart finds: each payment together with its effect. `rushPrice` is what the rush
    // cost in the whole run.
    static std::string CheckRecords(const fs::path& data, int rushPrice) {
        auto grids = Read<GridState>(data);
        auto player = Read<Pebblefen::Data::PlayerState>(data);
        if (!grids || !player) return "a record did not load";
        const auto& board = grids->Grids.at(GridState::InventoryKey).MergeGrid;
        const auto* bubble = board.Find({1, 5, 0});
        const auto* chest = board.Find({-2, -2, 0});
        const auto* producer = board.Find({-3, 1, 0});
        if (!bubble || !chest || !producer || !producer->ProducerState) return "the prepared items are gone";
        int coffees = 0, soldCoffee = 0;
        for (const auto& [pos, tile] : board) {
            if (tile.Type == TileType::Coffee && tile.Level == 0) ++coffees;
            if (tile.Type == TileType::Coffee && tile.Level == 4) ++soldCoffee;
        }
        const bool popped = !bubble->IsBubbled();
        const bool unlocked = chest->ProducerState && chest->ProducerState->UnlockStatus ==
                                                          Pebblefen::Data::ProducerState::UnlockStatusType::Unlocked;
        const int supply = producer->ProducerState->Supply;
        const bool rushed = supply + coffees == 2 * kCoffeeSupply;
        std::string problems;
        if (!rushed && supply + coffees != kCoffeeSupply)
            problems += "supply " + std::to_string(supply) + " and " + std::to_string(coffees) + " coffees; ";
        const int gems = static_cast<int>(player->Currencies[CurrencyType::Gems]);
        const int paid = kPopPrice * popped + kUnlockPrice * unlocked + rushPrice * rushed;
        if (kStartGems - gems != paid)
            problems += std::to_string(kStartGems - gems) + " gems paid for " + std::to_string(paid) + " (popped " +
                        std::to_string(popped) + ", unlocked " + std::to_string(unlocked) + ", rushed " +
                        std::to_string(rushed) + "); ";
        const int coins = static_cast<int>(player->Currencies[CurrencyType::Coins]);
        if (coins != (soldCoffee == 0 ? kSellPrice : 0))
            problems += std::to_string(coins) + " coins with " + std::to_string(soldCoffee) + " coffees to sell; ";
        return problems;
    }
};

TEST_F(PanelKill, AKillAtAnyRecordWriteKeepsEachPaymentWithWhatItBought) {
    const fs::path first = tmp / "first";
    ASSERT_EQ(RunGame(first, Script("first", KillTest::kFirstRun)).exitCode, 0);
    Prepare(first);
    const fs::path session = Script("session", kSession);
    const fs::path restart = Script("restart", KillTest::kRestart);

    // The whole session once: every action happened; counting the renames.
    const KillTest::Renames renames = CountRenames(first, session);
    ASSERT_FALSE(HasFailure());
    auto player = Read<Pebblefen::Data::PlayerState>(renames.folder);
    const int rushPrice =
        kStartGems - static_cast<int>(player->Currencies[CurrencyType::Gems]) - kPopPrice - kUnlockPrice;
    ASSERT_GE(rushPrice, 1) << "the session popped, unlocked and rushed for gems";
    ASSERT_EQ(CheckRecords(renames.folder, rushPrice), "");
    {
        auto grids = Read<GridState>(renames.folder);
        const auto& board = grids->Grids.at(GridState::InventoryKey).MergeGrid;
        ASSERT_FALSE(board.Find({1, 5, 0})->IsBubbled());
        ASSERT_EQ(board.Find({1, 3, 0})->Level, 4) << "sold and put back";
        ASSERT_EQ(static_cast<int>(player->Currencies[CurrencyType::Coins]), 0);
    }
    ASSERT_GT(renames.count, 10) << renames.log;

    KillBeforeEveryRename(
        first, session, restart, renames, 1, KillTest::kBoardAndPlayer, 10,
        [rushPrice](const fs::path& data, const KillTest::Outcome&) { EXPECT_EQ(CheckRecords(data, rushPrice), ""); });
}

}  // namespace
