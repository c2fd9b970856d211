// The game binary, started as a child process, killed by SIGKILL while a merchant card is served:
// a player past the adventure (so Oki offers a dynamic set) who can make coffee opens the trading
// counter's window (the set is drawn and saved), goes to the board and serves the merchant's
// first card from its Go button. A kill lands before each rename of the board's, the crafting
// record's, the player's, the order record's and the ledger's files and of the save commit (one
// kill per run); the game then starts again on the same folder. Whatever the moment, at most one
// order of the set is recorded filled, its gold is paid exactly when it is, and its items leave
// the board exactly then. A second session serves a set's last card: the set counts as completed
// exactly when its last order is recorded, and its prize is claimed once, then.
#include <gtest/gtest.h>

#include <map>

#include "data/MergeGridData.h"
#include "data/records/AdventureState.h"
#include "data/records/CraftingState.h"
#include "data/records/MergeGridState.h"
#include "data/records/PlayerState.h"
#include "data/records/RewardLedgerState.h"
#include "startup/ChildGame.h"

namespace {

namespace fs = std::filesystem;
using KillTest::Outcome;
using GridState = Pebblefen::Data::MergeGridState;
using Pebblefen::Data::TileType;

constexpr const char* kRecords = "MergeGridState:CraftingState:PlayerState:OrderState:RewardLedgerState:savecommit";

constexpr const char* kSession = R"(wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 60
advance 2
click Buildings/TradingCounter/Orders/Pin
wait-object UiRoot/PebblefenMvp/UserInterface/Region/OrderSystemView/Window/Orders/Row0 5
advance 1
click UiRoot/PebblefenMvp/UserInterface/Region/OrderSystemView/Window/btnClose
advance 1
click Canvas/MainCanvas/BottomBar/BoardButton
wait-object MergeArea/BoardCanvas/TaskCardView/Scroll/Content/Card1/GoButton 5
click MergeArea/BoardCanvas/TaskCardView/Scroll/Content/Card1/GoButton
advance 6
pause
resume
quit
)";

// What the coffee orders a dynamic set can hold ask for and pay: level, count, gold.
struct Ask {
    int level, count, gold;
};
const std::map<std::string, Ask> kCoffeeOrders = {{"Cafe-Zone01-01Cafe-001Coffee", {0, 1, 10}},
                                                  {"Cafe-Zone01-01Cafe-005Coffee", {1, 2, 25}},
                                                  {"Cafe-Zone01-01Cafe-006Breakfast", {2, 1, 40}},
                                                  {"SocialOrder-001", {2, 1, 20}}};

class MerchantKill : public ::testing::Test, protected KillTest::ChildGame {
protected:
    MerchantKill() : ChildGame("merchant-kill") {}

    static std::map<int, int> Coffee(const GridState& grids) {
        std::map<int, int> levels;
        auto it = grids.Grids.find(GridState::InventoryKey);
        if (it == grids.Grids.end()) return levels;
        for (const auto& [pos, tile] : it->second.KeysAndValues())
            if (tile.Type == TileType::Coffee && !tile.IsBoxed) ++levels[tile.Level];
        return levels;
    }
    // "" when the filled orders, the coins and the board agree (see above).
    static std::string CheckRecords(const fs::path& data, const std::map<int, int>& coffeeAtStart) {
        auto grids = Read<GridState>(data);
        auto crafting = Read<Pebblefen::Data::CraftingState>(data);
        auto player = Read<Pebblefen::Data::PlayerState>(data);
        if (!grids || !crafting || !player) return "a record did not load";
        std::vector<std::string> filled;
        if (crafting->FilledOrders)
            for (const auto& [set, ids] : *crafting->FilledOrders) filled.insert(filled.end(), ids.begin(), ids.end());
        const double coins = player->Currencies[Pebblefen::Data::CurrencyType::Coins];
        std::map<int, int> expected = coffeeAtStart;
        double owed = 0;
        for (const auto& id : filled) {
            // "{set}-{index}-{name}"
            const auto second = id.find('-', id.find('-') + 1);
            auto ask = kCoffeeOrders.find(id.substr(second + 1));
            if (ask == kCoffeeOrders.end()) return "an unexpected order was filled: " + id;
            expected[ask->second.level] -= ask->second.count;
            owed += ask->second.gold;
        }
        const auto coffee = Coffee(*grids);
        std::string seen = std::to_string(filled.size()) + " filled, " + std::to_string(coins) + " coins, coffee";
        for (const auto& [level, n] : coffee) seen += " L" + std::to_string(level) + "x" + std::to_string(n);
        if (filled.size() > 1 || coins != owed) return seen;
        for (const auto& [level, n] : expected) {
            auto it = coffee.find(level);
            if ((it == coffee.end() ? 0 : it->second) != n) return seen;
        }
        return "";
    }
};

TEST_F(MerchantKill, AKillWhileServingAMerchantCardPaysOnceAndRecordsTheFillOnce) {
    const fs::path first = tmp / "first";
    ASSERT_EQ(RunGame(first, Script("first", KillTest::kFirstRun)).exitCode, 0);
    // Past the adventure, able to make coffee, with coffees of every level a set can ask for.
    {
        auto adventures = Read<Pebblefen::Data::AdventureState>(first);
        ASSERT_TRUE(adventures);
        adventures->ActiveAdventureId = "";
        adventures->CompletedAdventures = {"Adventure01-ShrineIsland"};
        Write(first, *adventures);
        auto crafting = Read<Pebblefen::Data::CraftingState>(first);
        ASSERT_TRUE(crafting);
        crafting->AvailableResources = {TileType::Coffee};
        Write(first, *crafting);
    }
    auto grids = Read<GridState>(first);
    ASSERT_TRUE(grids);
    auto& board = grids->Grids[GridState::InventoryKey];
    const std::vector<std::pair<Pebblefen::Data::GridPos, int>> coffees = {
        {{0, 0, 0}, 0}, {{-1, 0, 0}, 1}, {{1, 0, 0}, 1}, {{0, 1, 0}, 2}, {{-3, 0, 0}, 2}};
    for (const auto& [pos, level] : coffees) {
        Pebblefen::Data::MergeTileData coffee;
        coffee.Type = TileType::Coffee;
        coffee.Level = level;
        board.Add(pos, coffee);
    }
    Write(first, *grids);
    const auto coffeeAtStart = Coffee(*grids);
    ASSERT_EQ(CheckRecords(first, coffeeAtStart), "");

    const fs::path session = Script("session", kSession);
    const fs::path restart = Script("restart", KillTest::kRestart);
    const KillTest::Renames renames = CountRenames(first, session, kRecords);
    {
        auto crafting = Read<Pebblefen::Data::CraftingState>(renames.folder);
        ASSERT_TRUE(crafting && crafting->FilledOrders) << renames.log;
        std::size_t filled = 0;
        for (const auto& [set, ids] : *crafting->FilledOrders) filled += ids.size();
        EXPECT_EQ(filled, 1u) << renames.log;
    }
    EXPECT_EQ(CheckRecords(renames.folder, coffeeAtStart), "");
    ASSERT_GT(renames.count, 4) << renames.log;

    // The start's commit, the set drawn at the window's opening, the serve's one commit and the
    // saves around them (28 writes in all): a kill must land before at least 24 of them.
    KillBeforeEveryRename(first, session, restart, renames, 1, kRecords, 24,
                          [&](const fs::path& data, const Outcome& again) {
                              EXPECT_EQ(again.log.find("[exception]"), std::string::npos) << again.log;
                              EXPECT_EQ(CheckRecords(data, coffeeAtStart), "");
                          });
}

constexpr const char* kLastSession = R"(wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 60
advance 2
click Canvas/MainCanvas/BottomBar/BoardButton
wait-object MergeArea/BoardCanvas/TaskCardView/Scroll/Content/Card0/GoButton 5
click MergeArea/BoardCanvas/TaskCardView/Scroll/Content/Card0/GoButton
advance 6
pause
resume
quit
)";

TEST_F(MerchantKill, AKillWhileServingASetsLastCardCompletesTheSetOnceWithItsPrizeClaimedOnce) {
    const fs::path first = tmp / "first";
    ASSERT_EQ(RunGame(first, Script("first", KillTest::kFirstRun)).exitCode, 0);
    const std::string coffee = "Cafe-Zone01-01Cafe-001Coffee";
    // Past the adventure, with a set of six coffees on offer of which five are filled.
    {
        auto adventures = Read<Pebblefen::Data::AdventureState>(first);
        ASSERT_TRUE(adventures);
        adventures->ActiveAdventureId = "";
        adventures->CompletedAdventures = {"Adventure01-ShrineIsland"};
        Write(first, *adventures);
        auto crafting = Read<Pebblefen::Data::CraftingState>(first);
        ASSERT_TRUE(crafting);
        crafting->OrderSetRefreshing = false;
        crafting->IsCurrentSetDynamic = true;
        crafting->ActiveDynamicOrders.assign(6, coffee);
        std::vector<std::string> filled;
        for (int i = 1; i < 6; ++i) filled.push_back("0-" + std::to_string(i) + "-" + coffee);
        crafting->FilledOrders = std::map<int, std::vector<std::string>>{{0, filled}};
        Write(first, *crafting);
    }
    auto grids = Read<GridState>(first);
    ASSERT_TRUE(grids);
    Pebblefen::Data::MergeTileData bean;
    bean.Type = TileType::Coffee;
    grids->Grids[GridState::InventoryKey].Add({0, 0, 0}, bean);
    Write(first, *grids);
    const int beansAtStart = Coffee(*grids)[0];

    // "" when the set's completion, its prize's claim, the gold and the items agree.
    auto check = [&](const fs::path& data) -> std::string {
        auto crafting = Read<Pebblefen::Data::CraftingState>(data);
        auto ledger = Read<Pebblefen::Data::RewardLedgerState>(data);
        auto player = Read<Pebblefen::Data::PlayerState>(data);
        auto board = Read<GridState>(data);
        if (!crafting || !ledger || !player || !board) return "a record did not load";
        const std::size_t filled = crafting->FilledOrders ? (*crafting->FilledOrders)[0].size() : 0;
        int claims = 0;
        for (const auto& row : ledger->Rows)
            for (const auto& key : row.ClaimKeys) claims += key == "merchant:set:0";
        const double coins = player->Currencies[Pebblefen::Data::CurrencyType::Coins];
        const int beans = Coffee(*board)[0];
        const std::string seen = std::to_string(filled) + " filled, " + std::to_string(crafting->CompletedOrderSets) +
                                 " sets, " + std::to_string(claims) + " claims, " + std::to_string(coins) + " coins, " +
                                 std::to_string(beans) + " beans";
        const bool done = filled == 6;
        if (filled < 5 || filled > 6) return seen;
        if (crafting->CompletedOrderSets != (done ? 1 : 0) || crafting->OrderSetRefreshing != done) return seen;
        if (claims != (done ? 1 : 0) || coins != (done ? 10 : 0) || beans != beansAtStart - (done ? 1 : 0)) return seen;
        return "";
    };
    ASSERT_EQ(check(first), "");

    const fs::path session = Script("last", kLastSession);
    const fs::path restart = Script("restart", KillTest::kRestart);
    const KillTest::Renames renames = CountRenames(first, session, kRecords);
    {
        auto crafting = Read<Pebblefen::Data::CraftingState>(renames.folder);
        ASSERT_TRUE(crafting);
        EXPECT_EQ(crafting->CompletedOrderSets, 1) << renames.log;
    }
    EXPECT_EQ(check(renames.folder), "");
    ASSERT_GT(renames.count, 2) << renames.log;
    // The start's commit, the serve's commit with the prize's claim and the saves around them (26
    // writes in all): a kill must land before at least 22 of them.
    KillBeforeEveryRename(first, session, restart, renames, 1, kRecords, 22,
                          [&](const fs::path& data, const Outcome& again) {
                              EXPECT_EQ(again.log.find("[exception]"), std::string::npos) << again.log;
                              EXPECT_EQ(check(data), "");
                          });
}

}  // namespace
