// The shop controller over its saved record: item ids and their text form, the 08:00 refresh
// clock, a shop's first stocking and its daily restock, tile purchases (stock, price rise,
// grant, the refund of a purchase found short), levels from the upgrade tasks, the badge, the
// early refresh, the seeded flash sale, the currency packs and the stock query.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include <unordered_set>

#include "data/offers/OfferData.h"
#include "data/records/TaskState.h"
#include "shop/ShopAvailability.h"
#include "shop/ShopClock.h"
#include "shop/ShopGateway.h"
#include "shop/ShopWorld.h"

namespace ShopTest {
namespace {

using Shop::ShopItemId;
using SaveTime = Framework::Data::SaveTime;

// Every shop open, nothing recorded.
struct RecordingShopsPort final : Rewards::IShops {
    // True for each id asked, so a closed shop in the gateway test can only mean that nobody is
    // registered with the gateway.
    bool IsOpen(int) const override { return true; }
    // Does nothing, because the gateway test watches the signal on the bus and not this call.
    void OpenShop(int, const std::string&, bool) override {}
};

// ---- Item ids ---------------------------------------------------------------------------------

TEST(ShopItemId, EqualityAndHashFollowTypeAndLevel) {
    const ShopItemId a{TileType::Coffee, 2}, b{TileType::Coffee, 2}, c{TileType::Coffee, 3};
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    const Data::ShopItemIdHash hash;
    EXPECT_EQ(hash(a), hash(b));
    // Pins the formula itself: the level, 2, xor the type's number times 397. The product is taken
    // in 32 unsigned bits, so a large type number wraps and does not overflow.
    EXPECT_EQ(hash(a), static_cast<std::size_t>(2u ^ (static_cast<std::uint32_t>(TileType::Coffee) * 397u)));
}

struct TextCase {
    const char* text;
    TileType type;
    int level;
};

TEST(ShopItemId, TextFormReadsBackAndUnreadableTypesReadAsTypeZero) {
    const ShopItemId id{TileType::BakedGoods, 4};
    // The text is the type's name, a colon and the level. Writing an id and reading it back must
    // give an equal one.
    EXPECT_EQ(Data::ToString(id), "BakedGoods:4");
    EXPECT_EQ(Data::ParseShopItemId(Data::ToString(id)), id);
    // Only the type is forgiven: an unknown or empty name reads as type number zero, and the level
    // after the colon is still kept.
    for (const TextCase& c :
         {TextCase{"Coffee:1", TileType::Coffee, 1}, TextCase{"NoSuchItem:3", static_cast<TileType>(0), 3},
          TextCase{":2", static_cast<TileType>(0), 2}}) {
        SCOPED_TRACE(c.text);
        const ShopItemId read = Data::ParseShopItemId(c.text);
        EXPECT_EQ(read.Type, c.type);
        EXPECT_EQ(read.Level, c.level);
    }
    // A level that is no number, is empty or has no colon before it throws, so callers reading ids
    // from text have to expect std::invalid_argument.
    for (const char* bad : {"Coffee:x", "Coffee", "Coffee:"})
        EXPECT_THROW(Data::ParseShopItemId(bad), std::invalid_argument) << bad;
}

// ---- Refresh clock ----------------------------------------------------------------------------

struct ClockCase {
    // The moment asked about, the latest 08:00 not after it, and the earliest 08:00 not before it.
    Engine::UtcTime now, last, next;
};

TEST(ShopClock, TheDailyBoundaryIsEightOClockUniversalTime) {
    // Day takes hour, minute, second and day of the month, the 10th if left out. At 07:59:59 the
    // last refresh is still the 9th's. At 08:00:00 sharp last and next are the same moment, and
    // one second later next moves to the 11th.
    for (const ClockCase& c :
         {ClockCase{Day(7, 59, 59), Day(8, 0, 0, 9), Day(8)}, ClockCase{Day(8), Day(8), Day(8)},
          ClockCase{Day(8, 0, 1), Day(8), Day(8, 0, 0, 11)}, ClockCase{Day(0), Day(8, 0, 0, 9), Day(8)}}) {
        EXPECT_EQ(Shop::LastDailyRefresh(c.now), c.last);
        EXPECT_EQ(Shop::NextDailyRefresh(c.now), c.next);
    }
}

// ---- State and restocks -----------------------------------------------------------------------

TEST(ShopState, ANewShopIsStockedAtItsDefinitionAndRestocksAfterEightOClock) {
    ShopWorld w;
    auto& state = w.Controller().TryInitShopState(BuildingId::GeneralShop);
    EXPECT_EQ(state.Level, 0);
    // The smallest time stands for "never refreshed". It lies before any daily boundary, which is
    // why the first build below stocks the shop.
    EXPECT_EQ(state.LastRefresh, SaveTime::min());
    EXPECT_EQ(state.FlashSaleLastRefresh, SaveTime::min());
    EXPECT_TRUE(state.Inventory.empty());
    EXPECT_GE(w.store->forced, 1) << "a new shop state is written at once";

    // This first build fills the inventory from the shop's definition and marks the category as
    // changed.
    auto data = w.Controller().BuildShopData(BuildingId::GeneralShop);
    const Shop::ShopCategoryItem* specials = data.FindCategory("SHOP_DAILY_SPECIALS");
    ASSERT_NE(specials, nullptr);
    EXPECT_TRUE(specials->IsDirty);
    ASSERT_EQ(specials->ShopItems.size(), 2u);
    EXPECT_EQ(specials->ShopItems[0].QtyRemaining, 3);
    EXPECT_EQ(specials->ShopItems[0].Cost, 40);
    EXPECT_EQ(specials->ShopItems[0].ShopCategory, "SHOP_DAILY_SPECIALS");
    EXPECT_EQ(specials->ExpiryInterval, std::chrono::hours(22)) << "from 10:00 to tomorrow's 08:00";
    // The stamp is the time of the restock, 10:00, and not the 08:00 boundary it belongs to.
    EXPECT_EQ(w.State().LastRefresh, Shop::ToSaveTime(Day(10)));
    EXPECT_EQ(data.FindCategory("SHOP_DAILY_TITLE")->ShopItems.size(), 1u)
        << "the ad-priced item is left out while the ad placement is locked";

    // Two bought, one at a raised price.
    Shop::ShopPurchaseSignal buy{BuildingId::GeneralShop, "SHOP_DAILY_SPECIALS", "Coins", {TileType::BakedGoods, 1}};
    buy.DoesPriceIncrease = true;
    w.Controller().UpdateShopInventory(buy);
    w.Controller().UpdateShopInventory(buy);
    // One minute before the boundary: the last 08:00 is still the one of the 10th, earlier than
    // the stamp of 10:00, so stock and price stay as the purchases left them.
    w.clock.SetUtc(Day(7, 59, 0, 11));
    data = w.Controller().BuildShopData(BuildingId::GeneralShop);
    specials = data.FindCategory("SHOP_DAILY_SPECIALS");
    EXPECT_FALSE(specials->IsDirty);
    EXPECT_EQ(specials->ShopItems[0].QtyRemaining, 1);
    EXPECT_EQ(specials->ShopItems[0].Cost, 48) << "40 -> 44 -> 48";
    // Still the 22 hours from 10:00 to 08:00, although only one minute of them is left at this
    // point.
    EXPECT_EQ(specials->ExpiryInterval, std::chrono::hours(22)) << "counted from the last restock";

    // At 08:00 sharp the boundary lies after the stamp, so the restock is due from that very
    // second.
    w.clock.SetUtc(Day(8, 0, 0, 11));
    data = w.Controller().BuildShopData(BuildingId::GeneralShop);
    specials = data.FindCategory("SHOP_DAILY_SPECIALS");
    EXPECT_TRUE(specials->IsDirty);
    EXPECT_EQ(specials->ShopItems[0].QtyRemaining, 3) << "restocked";
    EXPECT_EQ(specials->ShopItems[0].Cost, 48) << "a raised price survives the restock";
}

TEST(ShopState, ALanguageChangeStartsAFreshStockUnderTheNewTitles) {
    ShopWorld w;
    w.Build();
    // Takes one from the stock of three, so that a stock carried over would show 2 and a fresh one
    // 3.
    w.Controller().UpdateShopInventory(
        {BuildingId::GeneralShop, "SHOP_DAILY_SPECIALS", "Coins", {TileType::BakedGoods, 1}});
    // The inventory is keyed by the translated title, so a new prefix makes the next build look
    // under a key that does not exist yet. FindCategory still takes the untranslated key.
    w.texts->prefix = "fr:";
    const auto data = w.Controller().BuildShopData(BuildingId::GeneralShop);
    const auto* specials = data.FindCategory("SHOP_DAILY_SPECIALS");
    ASSERT_NE(specials, nullptr);
    EXPECT_EQ(specials->Title, "fr:SHOP_DAILY_SPECIALS");
    EXPECT_EQ(specials->ShopItems[0].QtyRemaining, 3);
    EXPECT_TRUE(w.State().Inventory.contains("SHOP_DAILY_SPECIALS")) << "the old title's stock stays, unread";
}

// ---- Purchases --------------------------------------------------------------------------------

struct PriceCase {
    // The price before and after one purchase: ten percent more, rounded down. 45 gives 49.5 and
    // so 49, while 9 gives 9.9 and stays 9, so prices below ten do not rise.
    int cost, raised;
};

TEST(ShopPurchase, APurchaseTakesOneFromStockRaisesThePriceAndGrantsOneItem) {
    for (const PriceCase& c : {PriceCase{9, 9}, PriceCase{10, 11}, PriceCase{100, 110}, PriceCase{45, 49}}) {
        SCOPED_TRACE(c.cost);
        ShopWorld w;
        w.Build();
        // Held by reference, so that the checks after the purchase read the very entry the
        // controller changes.
        auto& stock = w.State().Inventory["SHOP_DAILY_SPECIALS"][ShopItemId{TileType::BakedGoods, 1}];
        stock.Cost = c.cost;
        // Neither callback reports -1 here, so a value still at -1 would mean that its callback
        // was not called.
        int qty = -1, cost = -1;
        const int forced = w.store->forced;
        // The trailing 3 is the signal's quantity. It is set above one to show that stock goes
        // down by a single item, from 3 to 2.
        Shop::ShopPurchaseSignal buy{
            BuildingId::GeneralShop, "SHOP_DAILY_SPECIALS", "Coins", {TileType::BakedGoods, 1}, 3};
        buy.DoesPriceIncrease = true;
        // The callbacks hand the caller the new stock and price, the same numbers that are kept in
        // the saved entry.
        buy.UpdateQty = [&](int q) { qty = q; };
        buy.UpdateCost = [&](int v) { cost = v; };
        w.Controller().UpdateShopInventory(buy);
        EXPECT_EQ(stock.Qty, 2);
        EXPECT_EQ(qty, 2);
        EXPECT_EQ(stock.Cost, c.raised);
        EXPECT_EQ(cost, c.raised);
        // The purchase is written at once and does not wait for a later save.
        EXPECT_GT(w.store->forced, forced);
        ASSERT_EQ(w.granted.size(), 1u) << "one item whatever the signal's quantity";
        EXPECT_EQ(w.granted[0].Reason, "ShopPurchase");
        EXPECT_EQ(w.granted[0].Reward.Type, Data::RewardType::Tile);
        EXPECT_EQ(w.granted[0].Reward.Value, "BakedGoods");
        EXPECT_EQ(w.granted[0].Reward.Level, 1);
        const auto events = w.analytics->Named("ShopPurchase");
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].parameters,
                  (Framework::Core::EventParameters{{"Type", "BakedGoods"}, {"Level", "1"}, {"Currency", "Coins"}}));
    }
}

TEST(ShopPurchase, APurchaseFoundShortGrantsNothingAndGivesThePriceBack) {
    ShopWorld w;
    w.Build();
    auto& stock = w.State().Inventory["SHOP_DAILY_SPECIALS"][ShopItemId{TileType::Potion, 1}];
    // Empties the stock after the build, like an item that sold out while the shop was on display.
    stock.Qty = 0;
    // The signal stands for a price already paid. With no stock the controller grants that price
    // back, 10 in the currency the signal names, and the stock stays at 0 instead of turning
    // negative.
    w.Controller().UpdateShopInventory({BuildingId::GeneralShop, "SHOP_DAILY_SPECIALS", "Gems", {TileType::Potion, 1}});
    ASSERT_EQ(w.granted.size(), 1u);
    EXPECT_EQ(w.granted[0].Reason, "ShopRefund");
    EXPECT_EQ(w.granted[0].Reward.Type, Data::RewardType::Currency);
    EXPECT_EQ(w.granted[0].Reward.Currency, Data::CurrencyType::Gems);
    EXPECT_EQ(w.granted[0].Reward.Quantity, 10);
    EXPECT_EQ(stock.Qty, 0);

    w.granted.clear();
    // The entry is the same and still has a price, but the signal's currency is "Ad", so there is
    // no balance to raise.
    w.Controller().UpdateShopInventory({BuildingId::GeneralShop, "SHOP_DAILY_SPECIALS", "Ad", {TileType::Potion, 1}});
    EXPECT_TRUE(w.granted.empty()) << "a watched ad cannot be given back";
    // The price is looked up in the stock entry. Without one the amount is unknown, and nothing is
    // granted.
    w.Controller().UpdateShopInventory({BuildingId::GeneralShop, "NoSuchCategory", "Coins", {TileType::Potion, 1}});
    EXPECT_TRUE(w.granted.empty()) << "no stock entry, no known price: logged";
}

// ---- Levels, badge, refreshes -----------------------------------------------------------------

TEST(ShopLevels, TheLevelFollowsTheCompletedUpgradeTasksAndIsNeverLowered) {
    ShopWorld w;
    w.Build();
    w.State().Level = 1;
    // The second argument is the level reached through the upgrade tasks; the saved level 1 is
    // raised to it.
    w.Controller().ValidateState(BuildingId::GeneralShop, 3);
    EXPECT_EQ(w.State().Level, 3);
    ASSERT_TRUE(w.State().ShopProducerState.has_value());
    EXPECT_EQ(w.State().ShopProducerState->Supply, 8) << "the level-2 producer, full";
    // A saved level above the one from the tasks is kept, and so is the level when no upgrade task
    // gives one, as with nullopt below.
    w.State().Level = 4;
    w.Controller().ValidateState(BuildingId::GeneralShop, 3);
    EXPECT_EQ(w.State().Level, 4);
    w.Controller().ValidateState(BuildingId::GeneralShop, std::nullopt);
    EXPECT_EQ(w.State().Level, 4);
    // Validating a shop that has no state must not create one as a side effect.
    w.Controller().ValidateState(BuildingId::GemShop, 2);
    EXPECT_FALSE(w.store->record.ShopStates.contains(BuildingId::GemShop)) << "no state: nothing happens";
}

TEST(ShopBadge, TheBadgeReportsRestocksSinceTheShopWasLastOpened) {
    ShopWorld w;
    w.Controller().UpdateAvailability(BuildingId::GeneralShop);
    EXPECT_TRUE(w.availability.empty()) << "a shop without state reports nothing";
    // Makes the state but does not build the shop, so the first real check below starts with
    // nothing stocked and no producer.
    w.Controller().TryInitShopState(BuildingId::GeneralShop);
    // The check reads the producer first and then builds the shop, which makes it. The producer is
    // therefore reported one check later than the categories and the sale.
    w.Controller().UpdateAvailability(BuildingId::GeneralShop);
    ASSERT_EQ(w.availability.size(), 1u);
    EXPECT_TRUE(w.availability[0].Categories);
    EXPECT_TRUE(w.availability[0].FlashSale);
    EXPECT_FALSE(w.availability[0].Producer) << "read before the first build makes the producer";
    EXPECT_FALSE(w.availability[0].Offer);
    w.Controller().UpdateAvailability(BuildingId::GeneralShop);
    EXPECT_TRUE(w.availability.back().Producer) << "full since the first build";

    // An opening, even a refresh-only one, stamps the last opening.
    w.Controller().Start(w.Controller().DisplayShop(BuildingId::GeneralShop, "Refresh", true, false), "test");
    ASSERT_EQ(w.analytics->Named("OpenShop").size(), 1u);
    EXPECT_EQ(w.analytics->Named("OpenShop")[0].parameters,
              (Framework::Core::EventParameters{{"Id", "GeneralShop"}, {"Reason", "Refresh"}}));
    EXPECT_EQ(w.shown, std::vector<std::string>{"ShopViewNew"});
    // Nothing was restocked between the opening and this check, so the categories and the sale
    // report false again.
    w.Controller().UpdateAvailability(BuildingId::GeneralShop);
    EXPECT_FALSE(w.availability.back().Categories);
    EXPECT_FALSE(w.availability.back().FlashSale);
    EXPECT_FALSE(w.availability.back().Offer);

    // The shop was stocked at 10:00 on the 10th. By 08:00:01 on the 11th the daily boundary has
    // passed, and 22 hours is well over the sale's twelve.
    w.clock.SetUtc(Day(8, 0, 1, 11));
    w.Controller().UpdateAvailability(BuildingId::GeneralShop);
    EXPECT_TRUE(w.availability.back().Categories) << "restocked by the check itself";
    EXPECT_TRUE(w.availability.back().FlashSale) << "the twelve-hour sale was due too";
}

TEST(ShopBadge, WhileTheItemWindowIsOpenTheMinuteCheckLeavesTheGeneralShopAlone) {
    ShopWorld w;
    w.Build();
    // Stands for the item window being open. The check returns without reporting anything until
    // the matching false arrives.
    w.Controller().OnPauseRefreshSignal(true);
    w.Controller().UpdateGeneralStoreItemAvailability();
    EXPECT_TRUE(w.availability.empty());
    w.Controller().OnPauseRefreshSignal(false);
    w.Controller().UpdateGeneralStoreItemAvailability();
    EXPECT_EQ(w.availability.size(), 1u);
}

// A sorted copy of the sale's stock, by type and then level, so that two sales compare equal
// whatever order the map keeps them in. Being a copy, it does not change when the sale is redrawn.
// It throws if the sale has not been stocked yet, so the shop must be built first.
std::vector<std::pair<ShopItemId, Data::ShopItemState>> SaleOf(ShopWorld& w) {
    const auto& stock = w.State().Inventory.at("Flash Sale");
    std::vector<std::pair<ShopItemId, Data::ShopItemState>> out(stock.begin(), stock.end());
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        return std::make_pair(a.first.Type, a.first.Level) < std::make_pair(b.first.Type, b.first.Level);
    });
    return out;
}

TEST(ShopRefresh, TheFlashSaleIsRedrawnOnlyAfterItsPeriodOrARushRefresh) {
    ShopWorld w;
    w.Build();
    const auto first = SaleOf(w);
    // Built at 10:00, so 22:00 is exactly twelve hours later; the sale is due only once more than
    // twelve have passed.
    w.clock.SetUtc(Day(22));
    w.Controller().BuildShopData(BuildingId::GeneralShop);
    EXPECT_EQ(SaleOf(w), first) << "exactly twelve hours: not due yet";
    w.clock.SetUtc(Day(22, 0, 1));
    // Drops the refreshes signalled by earlier builds, so that the count below covers this redraw
    // alone.
    w.categoryRefreshes.clear();
    w.Controller().BuildShopData(BuildingId::GeneralShop);
    // The stamp and the signal are checked and not the items, because a random redraw may bring
    // some of the same items again.
    EXPECT_EQ(w.State().FlashSaleLastRefresh, Shop::ToSaveTime(Day(22, 0, 1)));
    EXPECT_EQ(std::count(w.categoryRefreshes.begin(), w.categoryRefreshes.end(), "FLASH_SALE"), 1);

    const auto before = w.State().FlashSaleLastRefresh;
    w.clock.SetUtc(Day(23));
    // The clock has moved to 23:00, so a redraw would show in the stamp. An unknown category
    // leaves it as it was.
    w.Controller().RushRefresh({BuildingId::GeneralShop, "SOMETHING_ELSE", false});
    EXPECT_EQ(w.State().FlashSaleLastRefresh, before) << "neither the producer nor the sale: nothing";
    // The last field says that an ad paid for the refresh, which raises the player's daily count
    // by one.
    w.Controller().RushRefresh({BuildingId::GeneralShop, "FLASH_SALE", true});
    EXPECT_EQ(w.State().FlashSaleLastRefresh, Shop::ToSaveTime(Day(23))) << "redrawn by the display that follows";
    EXPECT_EQ(w.player->record.AdWatchRefreshShopDailyCount, 1) << "the ad is counted";
}

// ---- Flash sale -------------------------------------------------------------------------------

TEST(FlashSale, WithoutOrdersTheSaleIsSixGemItemsFromObtainableStoreChainsAndRepeatsWithItsSeed) {
    // Two separate worlds with the same seed. The comparison below holds only while the draw
    // depends on the seed and on equal state, and not on anything shared between the worlds.
    ShopWorld a(11), b(11);
    const auto one = a.Controller().GetRandomItems({TileType::Coffee});
    const auto two = b.Controller().GetRandomItems({TileType::Coffee});
    ASSERT_EQ(one.size(), 6u);
    EXPECT_EQ(one, two) << "the same seed draws the same sale";
    for (const auto& [id, item] : one) {
        EXPECT_TRUE(a.resources->types.contains(id.Type)) << Data::ToString(id);
        EXPECT_EQ(item.Currency, "Gems");
        EXPECT_EQ(item.Qty, 5);
        EXPECT_GE(item.Cost, 1);
        // Levels are counted from 0, so a chain of five levels runs from 0 to 4.
        EXPECT_LT(id.Level, 5);
    }
}

TEST(FlashSale, AChainAnOrderAsksForIsOfferedBelowTheOrderedLevelOrAtExactlyIt) {
    // The draw is random, so the rule is tried with twelve seeds; it has to hold for each of them
    // and not just for one lucky draw.
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        ShopWorld w(seed);
        // One order asks for groceries of level 3. The sale must then contain that chain with each
        // seed.
        w.orders->tiles = {{TileType::Groceries, 3}};
        const auto sale = w.Controller().GetRandomItems({});
        ASSERT_FALSE(sale.empty());
        std::vector<int> groceries;
        for (const auto& [id, item] : sale)
            if (id.Type == TileType::Groceries) groceries.push_back(id.Level);
        ASSERT_FALSE(groceries.empty());
        // The ordered item drawn itself is offered alone; otherwise only levels below it.
        const bool exact = groceries == std::vector<int>{3};
        // A lone level 3 is the ordered item itself. In any other result, level 3 and above must
        // be missing.
        if (!exact) {
            for (int level : groceries) EXPECT_LT(level, 3);
        }
    }
}

TEST(FlashSale, TooFewCandidatesMakeASmallerSale) {
    ShopWorld w;
    // With no obtainable types, only the default chain passed in is left to draw from. Its five
    // levels are fewer than the usual six items, and the sale simply ends up smaller.
    w.resources->types = {};
    const auto sale = w.Controller().GetRandomItems({TileType::Potion});
    EXPECT_EQ(sale.size(), 5u) << "one default chain of five levels";
    w.resources->types = {};
    // Without a default chain there is no candidate at all, and the result is an empty sale, not
    // an error.
    EXPECT_TRUE(w.Controller().GetRandomItems({}).empty());
}

// ---- Packs and the stock query ----------------------------------------------------------------

TEST(ShopPacks, StoreProductsAndGemPricedPacksAreListedAndUnknownOnesLeftOut) {
    ShopWorld w;
    // Being named is not enough for a pack to be listed: Premium2 is a known product here but has
    // no fetched price, so only Premium1 appears.
    w.products->names = {"Premium1", "Premium2", "Grind1"};
    w.products->fetched["Premium1"] = {"Premium1", "com.pebblefen.gems20", "GemsSmall", 1.99, "$1.99"};
    // A pack bought with gems needs no store product. Its asset name serves as the product id, its
    // price label is a plain number, and it is not marked as a store purchase.
    Data::CurrencyPackData coins;
    coins.AssetName = "CoinPackSmall";
    coins.Icon = "CoinPile";
    w.currencyPacks->Packs.push_back(coins);
    const auto data = w.Build(BuildingId::GemShop);
    ASSERT_EQ(data.ShopPackCategoryItems.size(), 2u);
    const auto& gems = data.ShopPackCategoryItems[0];
    EXPECT_EQ(gems.Title, "GEMS");
    ASSERT_EQ(gems.ShopItems.size(), 1u) << "Premium2 is not fetched, Premium3 is no product";
    EXPECT_EQ(gems.ShopItems[0].PriceLabel, "$1.99");
    EXPECT_FLOAT_EQ(gems.ShopItems[0].Price, 1.99f);
    EXPECT_TRUE(gems.ShopItems[0].IsIAP);
    const auto& coinPacks = data.ShopPackCategoryItems[1];
    ASSERT_EQ(coinPacks.ShopItems.size(), 1u);
    EXPECT_EQ(coinPacks.ShopItems[0].ProductId, "CoinPackSmall");
    EXPECT_EQ(coinPacks.ShopItems[0].PriceLabel, "20");
    EXPECT_EQ(coinPacks.ShopItems[0].PriceCurrency, "Gems");
    EXPECT_EQ(coinPacks.ShopItems[0].ItemIcon, "CoinPile");
    EXPECT_FALSE(coinPacks.ShopItems[0].IsIAP);
}

TEST(ShopProducer, ATableWithoutAKeyForTheLevelLeavesTheProducerOutAndTheShopOpens) {
    ShopWorld w;
    auto& producers = w.data->Shop(BuildingId::GeneralShop).ProducerCategory.Producer;
    // Copied, not referenced, because the table is cleared before the entry is put back.
    const auto level1 = producers.at(1);
    producers.clear();
    // Leaves level 1 as the only key, while a new shop starts at level 0. The producer category is
    // then missing from the built shop, and the others are still there.
    producers.emplace(1, level1);
    const auto data = w.Build();
    EXPECT_EQ(data.FindCategory("SHOP_GENERAL_PRODUCER"), nullptr);
    EXPECT_NE(data.FindCategory("SHOP_DAILY_TITLE"), nullptr);
}

TEST(ShopAvailability, AnItemCanBeBoughtOnlyAfterTheHintTaskAndWhileInStock) {
    ShopWorld w;
    w.Build();
    auto tasks = std::make_shared<TestSupport::RecordStub<Data::TaskState>>();
    // The query reads the saved shop record directly and does not go through the controller, so
    // the shop has to be built before it finds anything.
    Shop::ShopAvailability query(w.store, tasks, w.settings);
    // The first item of the sorted sale, copied, so the later change to the stock does not alter
    // the expected values.
    const auto [id, item] = SaleOf(w).front();
    std::optional<Data::ShopItemState> out;
    EXPECT_FALSE(query.IsAvailable(id.Type, id.Level, out)) << "in stock, but the hint task is not done";
    // A refusal leaves the caller's value empty, even though the item is in stock.
    EXPECT_FALSE(out.has_value());
    tasks->record.CompletedTasksHash.insert("HintTask");
    EXPECT_TRUE(query.IsAvailable(id.Type, id.Level, out));
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(*out, item);
    // Sold out: the item can no longer be bought, but its entry stays, and GetItemState goes on
    // returning it.
    w.State().Inventory["Flash Sale"][id].Qty = 0;
    EXPECT_FALSE(query.IsAvailable(id.Type, id.Level));
    EXPECT_TRUE(query.GetItemState(id.Type, id.Level).has_value()) << "the price still shows";
    // Names the inventory category that is searched. Before this change it was the flash sale,
    // where the item was found.
    query.ShopCategory = "NoSuchCategory";
    EXPECT_FALSE(query.GetItemState(id.Type, id.Level).has_value());
}

}  // namespace
}  // namespace ShopTest

namespace ShopTest {
namespace {

// ---- Store offers -----------------------------------------------------------------------------

Data::OfferData StoreOffer(const std::string& id, int priority) {
    // An offer of 48 hours with a cooldown of 24. In the test below it starts at 10:00 on the 10th
    // and so is still running the next morning.
    Data::OfferData offer;
    offer.PackId = id;
    offer.Priority = priority;
    offer.IsStoreOffer = true;
    offer.IsRepeatable = true;
    offer.CooldownInHours = 24;
    offer.DurationInHours = 48;
    return offer;
}

TEST(ShopOffers, StoreOffersWithinTheirLimitShowInPriorityOrderAndStartOnce) {
    ShopWorld w;
    Data::OfferData late = StoreOffer("Late", 5), early = StoreOffer("Early", 1), limited = StoreOffer("Limited", 0);
    Data::OfferData homeOnly = StoreOffer("HomeOnly", 0);
    homeOnly.IsStoreOffer = false;
    limited.PurchaseLimit = 1;
    // The catalog holds pointers to these locals, so they have to live as long as the controller
    // is asked for offers. Late stands before Early to show that the priority decides the order.
    w.catalog->offers = {&late, &homeOnly, &early, &limited};
    // Already bought once with a limit of 1, and shown at 09:00: at 10:00 only one hour of its
    // cooldown has passed, so it stays out.
    w.offers->record.PurchasedOfferCounts["Limited"] = 1;
    w.offers->record.ShownOfferIds["Limited"] = Shop::ToSaveTime(Day(9));
    auto offers = w.Controller().GetShopOffers();
    ASSERT_EQ(offers.size(), 2u) << "the home-screen offer and the one bought to its limit stay out";
    EXPECT_EQ(offers[0].Id, "Early");
    EXPECT_EQ(offers[1].Id, "Late");
    EXPECT_EQ(offers[0].StartDate, Shop::ToSaveTime(Day(10)));
    EXPECT_EQ(w.analytics->Count("OfferStart"), 2);
    EXPECT_GE(w.offers->forced, 1);

    // The next morning the two run on (shown, not cooled down); the limited one's cooldown has
    // passed, so its count starts again and it shows.
    w.clock.SetUtc(Day(9, 30, 0, 11));
    // At 09:30 on the 11th, Limited was shown 24 and a half hours ago, past its cooldown of 24.
    // Early and Late have been running for 23 and a half of their 48 hours.
    offers = w.Controller().GetShopOffers();
    ASSERT_EQ(offers.size(), 3u);
    EXPECT_EQ(offers[0].Id, "Limited");
    EXPECT_EQ(w.offers->record.PurchasedOfferCounts["Limited"], 0);
    EXPECT_EQ(offers[1].StartDate, Shop::ToSaveTime(Day(10))) << "a running offer keeps its start";
    // Only Limited starts anew, so the count goes from 2 to 3; asking again does not restart the
    // offers already running.
    EXPECT_EQ(w.analytics->Count("OfferStart"), 3);
    // The second element has the same id but no date and a null pointer, and still counts as the
    // same offer.
    const std::unordered_set<Shop::ShopOffer, Shop::ShopOfferHash> set{offers[1], {"Early", {}, nullptr}};
    EXPECT_EQ(set.size(), 1u) << "offers are one by their ids";
}

// ---- The ad-refresh count ---------------------------------------------------------------------

TEST(RefreshShopTracker, TheDailyCountRestartsAtEightOClock) {
    ShopWorld w;
    Shop::RefreshShopTracker tracker(w.time, w.player, w.settings, {}, {});
    w.player->record.AdWatchRefreshShopDailyCount = 3;
    // 08:30 lies after today's 08:00 boundary, and the clock stands at 10:00, so no boundary has
    // passed since the last reset.
    w.player->record.LastAdWatchRefreshShopReset = Shop::ToSaveTime(Day(8, 30));
    tracker.ResetIfNecessary();
    EXPECT_EQ(w.player->record.AdWatchRefreshShopDailyCount, 3) << "reset after today's boundary already";
    EXPECT_FALSE(tracker.IsAdWatchAvailable()) << "without the ad gate no ad refresh is offered";
    // The next boundary counts from its first second: at 08:00 sharp the count returns to 0 and
    // the reset is stamped with the current time.
    w.clock.SetUtc(Day(8, 0, 0, 11));
    tracker.ResetIfNecessary();
    EXPECT_EQ(w.player->record.AdWatchRefreshShopDailyCount, 0);
    EXPECT_EQ(w.player->record.LastAdWatchRefreshShopReset, Shop::ToSaveTime(Day(8, 0, 0, 11)));
    tracker.AdWatched();
    EXPECT_EQ(w.player->record.AdWatchRefreshShopDailyCount, 1);
    // The smallest time is earlier than any boundary, so the count of 1 is cleared although the
    // clock has not moved.
    w.player->record.LastAdWatchRefreshShopReset = SaveTime::min();
    tracker.ResetIfNecessary();
    EXPECT_EQ(w.player->record.AdWatchRefreshShopDailyCount, 0) << "a record never reset restarts too";
}

// ---- The user interface's way to the shops ----------------------------------------------------

TEST(ShopGateway, NoShopIsOpenUntilTheControllerRegistersAndAskingOpensThroughTheBus) {
    ShopWorld w;
    Shop::ShopGateway gateway(w.bus);
    std::vector<Shop::DisplayShopCommand::Signal> asked;
    auto sub = w.bus->Subscribe<Shop::DisplayShopCommand::Signal>(
        [&](const Shop::DisplayShopCommand::Signal& s) { asked.push_back(s); });
    // Asked before anyone is registered, the request is dropped and not kept for later: after the
    // registration, exactly one signal arrives, the one from the second call.
    gateway.OpenShop(Rewards::IShops::GemShop, "TopBar");
    EXPECT_FALSE(gateway.IsOpen(Rewards::IShops::GemShop));
    EXPECT_TRUE(asked.empty());
    auto shops = std::make_shared<RecordingShopsPort>();
    gateway.Register(shops);
    // The last argument travels on as IsSaleFocused, and the interface's shop number arrives as
    // the matching building id.
    gateway.OpenShop(Rewards::IShops::GemShop, "TopBar", true);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].ShopId, BuildingId::GemShop);
    EXPECT_EQ(asked[0].Reason, "TopBar");
    EXPECT_TRUE(asked[0].IsSaleFocused);
    // The registered object is named by its pointer. The test still owns it here, so the closed
    // answer comes from unregistering and not from the object's end.
    gateway.Unregister(shops.get());
    EXPECT_FALSE(gateway.IsOpen(Rewards::IShops::GemShop));
}

}  // namespace
}  // namespace ShopTest
