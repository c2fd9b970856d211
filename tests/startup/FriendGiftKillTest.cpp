// The game binary, started as a child process, killed by SIGKILL while a friend's order is served
// and the friend's thanks play: a kill lands before each rename of the board's, the orders', the
// player's and the ledger's records and of the save commit (the coffee handed in, the order's coins
// and the friend's gift paid under the order's claim key, the thank-you scene and its delay). The
// game then starts again on the same folder (a gift popup the kill cut short comes again): whatever
// the moment, the order is either still up with its coffee and nothing paid, or gone with its
// coins and exactly one gift at the queue.
#include <gtest/gtest.h>

#include <cstdlib>

#include "data/MergeGridData.h"
#include "data/records/MergeGridState.h"
#include "data/records/OrderState.h"
#include "data/records/PlayerState.h"
#include "data/records/RewardLedgerState.h"
#include "startup/ChildGame.h"

namespace {

namespace fs = std::filesystem;
using KillTest::Outcome;
using namespace Pebblefen;

constexpr const char* kRecords = "MergeGridState:OrderState:PlayerState:RewardLedgerState:savecommit";
constexpr const char* kOrderId = "SocialOrder-001";
constexpr int kOrderCoins = 20;

// EagleDash's order for a Coffee of level 2, with its friend's avatar.
constexpr const char* kOrder =
    R"({"Avatar":{"AvatarPartSelections":{"body":"body_a","head":"head_1","hair_front":"hair_front_1"}},)"
    R"("BuildingId":-1,"CardPackRewards":[],"DynamicSlot":"","GoldReward":20,"IsCosmeticRewardsAvailable":false,)"
    R"("IsDynamic":false,"IsSocial":true,"NpcId":-1,"PassPoints":0,"RequirementList":[{"currency":0,"level":2,)"
    R"("qtyNeeded":1,"requirementType":0,"type":46}],"SocialId":"Tutorial","SocialName":"EagleDash",)"
    R"("SocialSlot":0,"UniqueId":"SocialOrder-001"})";

// The order served; the thanks play and their delay runs out.
constexpr const char* kSession = R"(wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 60
advance 1
click Canvas/MainCanvas/BottomBar/BoardButton
wait-object MergeArea/BoardCanvas/TaskCardView/Scroll/Content/Card0/GoButton 5
advance 1
click MergeArea/BoardCanvas/TaskCardView/Scroll/Content/Card0/GoButton
wait-object SocialRewardCanvas/SocialRewardEffect/Parent 10
advance 6
quit
)";

// The next start: a gift popup the kill cut short comes again and is taken.
constexpr const char* kRestart = R"(wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 60
advance 2
click-if UiRoot/PebblefenMvp/UserInterface/Region/MultiRewardView/SkipButton 3
advance 2
quit
)";

class FriendGiftKill : public ::testing::Test, protected KillTest::ChildGame {
protected:
    FriendGiftKill() : ChildGame("friend-gift-kill") {}

    static double Coins(const fs::path& data) { return TestSupport::SavedBalance(data, Data::CurrencyType::Coins); }
    // The board's coffees of level 2 and the gifts in the reward queue (or on the board).
    static std::pair<int, int> CoffeesAndGifts(const fs::path& data) {
        auto grids = Read<Data::MergeGridState>(data);
        if (!grids) return {-1, -1};
        auto it = grids->Grids.find(Data::MergeGridState::InventoryKey);
        if (it == grids->Grids.end()) return {-1, -1};
        int coffees = 0, gifts = 0;
        for (const auto& [pos, tile] : it->second.KeysAndValues()) {
            coffees += tile.Type == Data::TileType::Coffee && tile.Level == 2;
            gifts += tile.Type == Data::TileType::SocialGift;  // taken from the queue onto the board
        }
        for (const auto& item : it->second.RewardQueue) gifts += item.Type == Data::TileType::SocialGift;
        return {coffees, gifts};
    }
    static int ClaimRows(const fs::path& data) {
        auto ledger = Read<Data::RewardLedgerState>(data);
        if (!ledger) return -1;
        int n = 0;
        for (const auto& row : ledger->Rows) n += row.HasClaimKey(std::string("order:") + kOrderId);
        return n;
    }
    static bool OrderUp(const fs::path& data) {
        auto orders = Read<Data::OrderState>(data);
        return orders && orders->ActiveOrders.count(kOrderId) > 0;
    }
    // "" when the order is up and unpaid, or served and paid once with one gift.
    static std::string Check(const fs::path& data, double coinsBase) {
        const auto [coffees, gifts] = CoffeesAndGifts(data);
        const double coins = Coins(data);
        const int rows = ClaimRows(data);
        const bool up = OrderUp(data);
        if (up && coffees == 1 && gifts == 0 && rows == 0 && coins == coinsBase) return "";
        if (!up && coffees == 0 && gifts == 1 && rows == 1 && coins == coinsBase + kOrderCoins) return "";
        return std::string(up ? "the order up" : "the order gone") + ", " + std::to_string(coffees) + " coffees, " +
               std::to_string(gifts) + " gifts, " + std::to_string(rows) + " claim rows, " +
               std::to_string(coins - coinsBase) + " coins paid";
    }
};

TEST_F(FriendGiftKill, AKillWhileAFriendsOrderIsServedPaysItsGiftExactlyOnce) {
    const fs::path first = tmp / "first";
    ASSERT_EQ(RunGame(first, Script("first", KillTest::kFirstRun)).exitCode, 0);
    const std::string set = std::string("python3 ") + PF_SAVES_SCRIPT + " set " + first.string() +
                            " Pebblefen.Scripts.Data.OrderState 'ActiveOrders={\"" + kOrderId + "\":" + kOrder + "}'";
    ASSERT_EQ(std::system(set.c_str()), 0) << set;
    auto grids = Read<Data::MergeGridState>(first);
    ASSERT_TRUE(grids);
    auto& board = grids->Grids[Data::MergeGridState::InventoryKey];
    Data::MergeTileData coffee;
    coffee.Type = Data::TileType::Coffee;
    coffee.Level = 2;
    board.Remove(Data::GridPos{1, 5, 0});
    board.Add(Data::GridPos{1, 5, 0}, coffee);
    Write(first, *grids);
    const double coins = Coins(first);
    ASSERT_GE(coins, 0);
    ASSERT_EQ(Check(first, coins), "");

    const fs::path session = Script("session", kSession);
    const fs::path restart = Script("restart", kRestart);
    const KillTest::Renames renames = CountRenames(first, session, kRecords);
    ASSERT_FALSE(OrderUp(renames.folder)) << renames.log;
    ASSERT_EQ(Check(renames.folder, coins), "") << renames.log;
    ASSERT_GE(renames.count, 3) << renames.log;

    KillBeforeEveryRename(first, session, restart, renames, 1, kRecords, 12,
                          [&](const fs::path& data, const Outcome& again) {
                              EXPECT_EQ(again.log.find("[exception]"), std::string::npos) << again.log;
                              EXPECT_EQ(Check(data, coins), "");
                          });
}

}  // namespace
