// The game binary, started as a child process, killed by SIGKILL while the shops take a price and
// give what it bought: an item of the general store bought for coins and one for gems, a rush
// refresh of the flash sale for gems, and a home-screen popup's pack bought for gems. A kill
// lands before each rename of the records the purchase touches (the shop's stock, the player's
// balances, the board with its reward queue, the offers' record, the purchase ledger, the reward
// ledger) and of the save commit; the game then starts again on the same folder. Whatever the
// moment, the records after the restart are those of before the purchase or those of after it:
// nothing lost, nothing charged or granted twice.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "data/records/MergeGridState.h"
#include "data/records/PlayerState.h"
#include "data/records/StoreState.h"
#include "shop/OfferSaveData.h"
#include "startup/ChildGame.h"

namespace {

namespace fs = std::filesystem;
using KillTest::Outcome;
using namespace Pebblefen;

constexpr const char* kShop = "UiRoot/PebblefenMvp/UserInterface/Region/ShopViewNew/Window";

// What a purchase changes, read from the records a restart reads: the balances, the general
// store's stock and flash sale, the items waiting for the board or on it, and the offers bought.
struct Snapshot {
    std::string error;  // a record that did not load
    std::map<std::string, long long> values;

    bool operator==(const Snapshot&) const = default;
    std::string Text() const {
        if (!error.empty()) return error;
        std::ostringstream out;
        for (const auto& [key, value] : values) out << key << "=" << value << " ";
        return out.str();
    }
};

// The general store opened from its building, an item's buy button pressed, the records flushed.
std::string BuyItem(const std::string& item, const std::string& qtyAfter) {
    return std::string(
               "wait-scene Preloader 60\ncommand tutorials-off\nwait-scene GameHub 60\nadvance 2\nclick Buildings/GeneralStore/Tap/Pin\nwait-object ") +
           kShop + "/Header/Title 10\nadvance 1\nclick " + kShop + "/Scroll/Content/" + item +
           "/Buy\nadvance 2\nexpect-text " + kShop + "/Scroll/Content/" + item + "/Qty \"" + qtyAfter +
           "\"\npause\nresume\nquit\n";
}

// The flash sale's rush refresh: the list scrolled down to the sale, its gem button, the question.
const std::string kRushRefresh =
    std::string(
        "wait-scene Preloader 60\ncommand tutorials-off\nwait-scene GameHub 60\nadvance 2\nclick Buildings/GeneralStore/Tap/Pin\n"
        "wait-object ") +
    kShop + "/Header/Title 10\nadvance 1\nswipe 0.5 0.7 0 -0.5\nadvance 2\nclick " + kShop +
    "/Scroll/Content/Category3/Expiry/Refresh\n"
    "wait-object UiRoot/PebblefenMvp/UserInterface/Region/ConfirmSpendView/Window/btnSpend "
    "5\nadvance 1\n"
    "click UiRoot/PebblefenMvp/UserInterface/Region/ConfirmSpendView/Window/btnSpend\n"
    "advance 2\nexpect-text Canvas/MainCanvas/TopBar/Gems/Label \"25\"\n"
    "pause\nresume\nquit\n";

// On a Saturday the weekend pack opens by itself in the third home-screen slot; its gem button,
// the question, then the pack's reveal closed.
constexpr const char* kPopupPack = R"(wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 60
wait-object Canvas/pnlStarterPack2/Window/buyGemsButton 20
advance 1
click Canvas/pnlStarterPack2/Window/buyGemsButton
wait-object UiRoot/pnlQuestionPopup/Window/btnYes 5
advance 0.5
click UiRoot/pnlQuestionPopup/Window/btnYes
wait-gone UiRoot/pnlQuestionPopup/Window 5
advance 2
click-if Canvas/pnlFancyUnlockView/btnClose 2
advance 1
pause
resume
quit
)";

// A first start whose remote settings then unlock the shop's ad items from the start.
constexpr const char* kFirstRunWithShopAds = R"(wait-scene Preloader 60
command tutorials-off
wait-object Canvas/PrivacyPanel/btnOk 10
click Canvas/PrivacyPanel/AgeToggle/Box
click Canvas/PrivacyPanel/PolicyToggle/Box
click Canvas/PrivacyPanel/btnOk
wait-scene GameHub 30
server-value AdWatchTaskTriggers BubblePop:Cafe-Zone01-02CafePatio-001ClearDebris
advance 2
quit
)";

// The daily energy item for a rewarded ad, watched to its end.
const std::string kAdItem =
    std::string(
        "wait-scene Preloader 60\ncommand tutorials-off\nwait-scene GameHub 60\nadvance 2\nclick Buildings/GeneralStore/Tap/Pin\nwait-object ") +
    kShop + "/Header/Title 10\nadvance 1\ncommand ad-next watched\nclick " + kShop +
    "/Scroll/Content/Category1/Items/Item0/Buy\nwait-object AdCard/btnClose 5\nadvance "
    "8\nwait-gone AdCard 5\nadvance 2\nexpect-text " +
    kShop + "/Scroll/Content/Category1/Items/Item0/Qty \"0 left\"\npause\nresume\nquit\n";

struct Case {
    const char* name;
    const char* firstRun;
    long long firstClock;  // when the first start runs (a Saturday for the weekend pack)
    std::map<Data::CurrencyType, double> balances;
    std::string session;
    const char* records;
    const char* changed;  // a value of the snapshot the purchase must change
    int minimumKills;
};

class ShopKill : public ::testing::TestWithParam<Case>, protected KillTest::ChildGame {
protected:
    ShopKill() : ChildGame("shop-kill") {}

    static Snapshot Take(const fs::path& data) {
        Snapshot s;
        auto player = Read<Data::PlayerState>(data);
        auto store = Read<Data::StoreState>(data);
        auto grids = Read<Data::MergeGridState>(data);
        auto offers = Read<Shop::OfferSaveData>(data);
        if (!player || !store || !grids || !offers) {
            s.error = "a record did not load";
            return s;
        }
        for (const auto& [currency, amount] : player->Currencies)
            s.values["currency." + Data::ToString(currency)] = static_cast<long long>(amount);
        if (auto shop = store->ShopStates.find(Data::BuildingId::GeneralShop); shop != store->ShopStates.end()) {
            s.values["shop.flashSale"] = shop->second.FlashSaleLastRefresh.time_since_epoch().count();
            // The flash sale's new stock is drawn at random: its refresh is told by its time alone.
            for (const auto& [category, items] : shop->second.Inventory)
                for (const auto& [id, stock] : items) {
                    if (category == "Flash Sale") continue;
                    const std::string key = "stock." + category + "." + Data::ToString(id);
                    s.values[key + ".qty"] = stock.Qty;
                    s.values[key + ".cost"] = stock.Cost;
                }
        }
        if (auto board = grids->Grids.find(Data::MergeGridState::InventoryKey); board != grids->Grids.end()) {
            for (const auto& queued : board->second.RewardQueue)
                ++s.values["item." + Data::ToString(queued.Type) + ":" + std::to_string(queued.Level)];
            for (const auto& [pos, tile] : board->second.KeysAndValues())
                ++s.values["item." + Data::ToString(tile.Type) + ":" + std::to_string(tile.Level)];
        }
        for (const auto& [offer, count] : offers->PurchasedOfferCounts) s.values["offer." + offer] = count;
        return s;
    }
};

TEST_P(ShopKill, AKillBetweenChargeAndGrantLosesNothingAndChargesNothingTwice) {
    const Case& c = GetParam();
    const fs::path first = tmp / "first";
    ASSERT_EQ(RunGame(first, Script("first", c.firstRun), {}, c.firstClock).exitCode, 0);
    {
        auto player = Read<Data::PlayerState>(first);
        ASSERT_TRUE(player);
        for (const auto& [currency, amount] : c.balances) player->Currencies[currency] = amount;
        Write(first, *player);
    }
    const fs::path session = Script("session", c.session.c_str());
    const fs::path restart = Script("restart", KillTest::kRestart);
    const KillTest::Renames renames = CountRenames(first, session, c.records);
    ASSERT_GT(renames.count, 0) << renames.log;
    // Before and after the purchase, each as the restart leaves it (the board made, the queue placed).
    const fs::path unbought = tmp / "unbought";
    fs::copy(first, unbought, fs::copy_options::recursive);
    ASSERT_EQ(RunGame(unbought, restart, {}, renames.endedClock).exitCode, 0);
    Snapshot before = Take(unbought);
    ASSERT_TRUE(before.error.empty()) << before.error;
    // Whether the flash sale was drawn again, rather than when.
    const long long saleDrawn = before.values["shop.flashSale"];
    auto refreshed = [saleDrawn](Snapshot s) {
        s.values["shop.flashSale"] = s.values["shop.flashSale"] != saleDrawn;
        return s;
    };
    before = refreshed(before);
    ASSERT_EQ(RunGame(renames.folder, restart, {}, renames.endedClock).exitCode, 0);
    const Snapshot after = refreshed(Take(renames.folder));
    ASSERT_TRUE(after.error.empty());
    ASSERT_NE(before.values.at(c.changed), after.values.count(c.changed) ? after.values.at(c.changed) : -1)
        << "the whole session makes the purchase: " << after.Text();

    KillBeforeEveryRename(first, session, restart, renames, 1, c.records, c.minimumKills,
                          [&](const fs::path& data, const Outcome& again) {
                              EXPECT_EQ(again.log.find("[exception]"), std::string::npos) << again.log;
                              const Snapshot now = refreshed(Take(data));
                              EXPECT_TRUE(now == before || now == after)
                                  << "now:    " << now.Text() << "\nbefore: " << before.Text()
                                  << "\nafter:  " << after.Text();
                          });
}

constexpr const char* kShopRecords = "StoreState:PlayerState:MergeGridState:savecommit";

// The least kills each path must see land (a whole session renames 14 to 24 times).
INSTANTIATE_TEST_SUITE_P(
    Paths, ShopKill,
    testing::Values(Case{"ItemForCoins",
                         KillTest::kFirstRun,
                         KillTest::kFirstRunClock,
                         {{Data::CurrencyType::Coins, 100}},
                         BuyItem("Category1/Items/Item0", "1 left"),
                         kShopRecords,
                         "currency.Coins",
                         10},
                    Case{"ItemForGems",
                         KillTest::kFirstRun,
                         KillTest::kFirstRunClock,
                         {},
                         BuyItem("Category2/Items/Item1", "0 left"),
                         kShopRecords,
                         "currency.Gems",
                         10},
                    Case{"ItemForAnAd",
                         kFirstRunWithShopAds,
                         KillTest::kFirstRunClock,
                         {},
                         kAdItem,
                         kShopRecords,
                         "item.Energy:0",
                         10},
                    Case{"RushRefresh",
                         KillTest::kFirstRun,
                         KillTest::kFirstRunClock,
                         {},
                         kRushRefresh,
                         kShopRecords,
                         "shop.flashSale",
                         10},
                    Case{"PopupGemPack",
                         KillTest::kFirstRun,
                         1800086400,
                         {{Data::CurrencyType::Gems, 100}},
                         kPopupPack,
                         "PlayerPurchases:PlayerState:OfferSaveData:MergeGridState:RewardLedgerState:savecommit",
                         "currency.Gems",
                         15}),
    [](const testing::TestParamInfo<Case>& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
