// What a tap on an item opens (the routing table), the random box's rows with their range texts,
// and the merge-chain window's rows and producer strip.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "data/records/PlayerState.h"
#include "producers/ProducerTestPack.h"
#include "producers/effects/IMergeChainCounts.h"
#include "producers/effects/IOnboardingSwitches.h"
#include "producers/effects/IShopAvailability.h"
#include "producers/effects/IShopItemPurchase.h"
#include "producers/effects/MergeChainView.h"
#include "producers/effects/RandomRewardBoxHandler.h"
#include "producers/effects/TileClickHandler.h"
#include "producers/storage/StorageTestSupport.h"
#include "rewards/BoxContentsViewData.h"
#include "rewards/RandomRewardsData.h"
#include "rewards/WidgetTestSupport.h"
#include "support/LogCapture.h"

namespace {

using namespace ProducerTest;
using Pebblefen::Producers::MergeChainView;
using Pebblefen::Producers::RandomRewardBoxHandler;
using Pebblefen::Producers::TileClickHandler;

// Builds a tile entry and leaves the currency fields at their defaults. The amount goes to Amount,
// which the tile range text reads.
Item Produced(Pebblefen::Data::TileType type, int level, int amount = 1, int weight = 1) {
    Item item;
    item.Type = type;
    item.Level = level;
    item.Amount = amount;
    item.Weight = weight;
    return item;
}

// Builds a currency entry. The number goes to CurrencyAmount and Amount keeps its default, so a
// range text that read the wrong field would show in the coin cases.
Item Currency(Pebblefen::Data::CurrencyType currency, int amount) {
    Item item;
    item.Currency = currency;
    item.CurrencyAmount = amount;
    item.Weight = 1;
    return item;
}

// One level of an item chain. The position in the list passed to Insert and the level number are
// given separately, so a caller has to keep them in step. Without a producer the level makes
// nothing.
Pebblefen::Data::TileData Level(const std::string& name, int level,
                                std::optional<Pebblefen::Data::ProducerData> producer = std::nullopt,
                                bool mergeable = true) {
    Pebblefen::Data::TileData d;
    d.NameTag = name;
    d.Level = level;
    d.Producer = std::move(producer);
    d.IsMergeable = mergeable;
    return d;
}

Pebblefen::Data::ProducerData Producer(std::vector<Item> items, int capacity = 3) {
    Pebblefen::Data::ProducerData p;
    p.Capacity = capacity;
    p.ProducedItems = std::move(items);
    return p;
}

// The producer pack with a random reward box, a choice crate and a card pack.
struct InfoWorld {
    // Runs after the members below are built, so the box handler already exists when the tiles go
    // in. It shares the same data object and therefore sees them when Build is called later.
    InfoWorld() {
        // Coins and Wood are interleaved on purpose. Grouping has to gather Coins 25 and 60 and
        // Wood 2, 5 and 3 across the gaps, then put Stone last.
        data->tiles.Tiles.Insert(Pebblefen::Data::TileType::RandomRewardBox,
                                 {Level("RandomRewardBox_0", 0,
                                        Producer({Currency(Pebblefen::Data::CurrencyType::Coins, 25),
                                                  Produced(Pebblefen::Data::TileType::Wood, 1, 2),
                                                  Currency(Pebblefen::Data::CurrencyType::Coins, 60),
                                                  Produced(Pebblefen::Data::TileType::Wood, 1, 5),
                                                  Produced(Pebblefen::Data::TileType::Wood, 1, 3),
                                                  Produced(Pebblefen::Data::TileType::Stone, 0)}))});
        // Has a producer but is not mergeable. That mix lets the routing test show that a producer
        // alone does not lead to the box contents window.
        data->tiles.Tiles.Insert(
            Pebblefen::Data::TileType::ChoiceCrate,
            {Level("ChoiceCrate_0", 0, Producer({Produced(Pebblefen::Data::TileType::Wood, 1)}), false)});
        // Gives MagicCrate the same levels as Magic. The pack must contain Magic, because the
        // result of Find is dereferenced at once.
        data->tiles.Tiles.Insert(Pebblefen::Data::TileType::MagicCrate,
                                 *data->tiles.Tiles.Find(Pebblefen::Data::TileType::Magic));
        // The item kinds that count as obtainable. The magic crate route expects exactly these two
        // among its available tiles.
        resources->types = {Pebblefen::Data::TileType::Wood, Pebblefen::Data::TileType::Stone};
        handler = std::make_shared<TileClickHandler>(
            data, Di::Optional<Pebblefen::Core::ILocalizedTextProvider>(widgets.texts), widgets.bus, box,
            Di::Optional<Pebblefen::Rewards::IShards>(widgets.shards), resources);
    }
    std::shared_ptr<PackData> data = std::make_shared<PackData>();
    // Supplies the bus, texts, shards and currencies, and collects the windows that were
    // requested. It has to stay above the box handler, whose initialiser reads it.
    WidgetTest::WidgetWorld widgets;
    std::shared_ptr<Pebblefen::Data::GameData> game =
        std::make_shared<Pebblefen::Data::GameData>(LoadedPack().GameData());
    std::shared_ptr<SetResources> resources = std::make_shared<SetResources>();
    // Its initialiser uses data, widgets and game, so all three must be declared before it. Moving
    // it up would pass members that are not yet built.
    std::shared_ptr<RandomRewardBoxHandler> box = std::make_shared<RandomRewardBoxHandler>(
        widgets.bus, data, Di::Optional<Pebblefen::Core::ILocalizedTextProvider>(widgets.texts), game,
        widgets.currencies);
    std::shared_ptr<TileClickHandler> handler;
};

// The window a tap should lead to. Nothing means that no show request reaches the bus at all.
enum class Opens { CardPack, MagicCrate, RandomRewards, BoxContents, MergeChain, Nothing };

struct RouteCase {
    const char* name;
    Pebblefen::Data::TileType type;
    int level;
    Opens opens;
};

class ClickRouting : public ::testing::TestWithParam<RouteCase> {};

// One tap must ask for exactly one window. Each branch then looks for the payload type of that
// window, so a right view with wrong data fails as well.
TEST_P(ClickRouting, FirstMatchingRuleOpensItsWindow) {
    const RouteCase& c = GetParam();
    InfoWorld w;
    TestSupport::LogCapture log;
    // The third argument is the seed. It is checked again only in the magic crate branch, where 42
    // has to arrive unchanged in the window's data.
    w.handler->Click(c.type, c.level, 42);
    if (c.opens == Opens::Nothing) {
        EXPECT_TRUE(w.widgets.shown.empty());
        return;
    }
    // Guards the index on the next line, and also catches a second rule firing after the first one
    // matched.
    ASSERT_EQ(w.widgets.shown.size(), 1u);
    const auto& shown = w.widgets.shown[0];
    switch (c.opens) {
        case Opens::CardPack: {
            const auto* d = w.widgets.LastShown<Pebblefen::Rewards::CardPackContentsViewData>();
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->IconTileType, c.type);
            break;
        }
        case Opens::MagicCrate: {
            const auto* d = w.widgets.LastShown<Pebblefen::Rewards::MagicCrateContentsViewData>();
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->Seed, 42);
            ASSERT_TRUE(d->Producer.has_value());
            EXPECT_EQ(d->AvailableTiles.size(), 2u);  // Wood and Stone, in the configuration's order
            EXPECT_EQ(d->AvailableTiles.Entries()[0].first, Pebblefen::Data::TileType::Wood);
            break;
        }
        case Opens::RandomRewards: {
            const auto* d = w.widgets.LastShown<Pebblefen::Rewards::RandomRewardsData>();
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(shown.ViewToShow.Name(), "RandomRewardsView");
            break;
        }
        case Opens::BoxContents: {
            const auto* d = w.widgets.LastShown<Pebblefen::Rewards::BoxContentsViewData>();
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->Type, c.type);
            EXPECT_TRUE(d->Producer.has_value());
            break;
        }
        case Opens::MergeChain: {
            const auto* d = w.widgets.LastShown<MergeChainView::MergeChainViewData>();
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(shown.ViewToShow.Name(), "MergeChainView");
            EXPECT_EQ(d->type, c.type);
            EXPECT_EQ(d->level, c.level);
            break;
        }
        // Already handled by the early return; it is listed so that the switch names each value of
        // the enum.
        case Opens::Nothing: break;
    }
}

// Order matters where an item fits several rules. ChoiceCrate has a producer and still opens its
// chain, while ProducerWood opens its contents. A card pack at level 7 has no definition and opens
// nothing instead of falling through to the chain, whereas Coffee, which has no chain, still gets
// the chain window.
INSTANTIATE_TEST_SUITE_P(
    Items, ClickRouting,
    ::testing::Values(
        RouteCase{"CardPack", Pebblefen::Data::TileType::PackCrystalBall, 0, Opens::CardPack},
        RouteCase{"CardPackWithoutDefinition", Pebblefen::Data::TileType::PackCrystalBall, 7, Opens::Nothing},
        RouteCase{"MagicCrate", Pebblefen::Data::TileType::MagicCrate, 0, Opens::MagicCrate},
        RouteCase{"RandomRewardBox", Pebblefen::Data::TileType::RandomRewardBox, 0, Opens::RandomRewards},
        RouteCase{"Producer", Pebblefen::Data::TileType::ProducerWood, 1, Opens::BoxContents},
        RouteCase{"ChoiceCrateOpensItsChain", Pebblefen::Data::TileType::ChoiceCrate, 0, Opens::MergeChain},
        RouteCase{"PlainItemAtTappedLevel", Pebblefen::Data::TileType::Wood, 2, Opens::MergeChain},
        RouteCase{"KindWithoutChain", Pebblefen::Data::TileType::Coffee, 0, Opens::MergeChain}),
    [](const auto& p) { return std::string(p.param.name); });

// The pack claims a guaranteed new card in both rounds. With 0 cards missing the window must drop
// the claim, with 3 missing it must keep it.
TEST(ClickRouting, CardPackPromisesNewOnlyWhileCardsAreMissing) {
    for (int missing : {0, 3}) {
        InfoWorld w;
        w.widgets.shards->uncollected = missing;
        Pebblefen::Data::CardPackData pack;
        pack.NameTag = "Pack_1";
        pack.GuaranteedNew = true;
        pack.GuaranteedRarity = 2;
        pack.Size = 4;
        // Calls the handler directly with a pack made here, so the result does not depend on the
        // card packs in the loaded data.
        w.handler->CardPackHandler(Pebblefen::Data::TileType::PackCrystalBall, 1, pack);
        const auto* d = w.widgets.LastShown<Pebblefen::Rewards::CardPackContentsViewData>();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->GuaranteedNew, missing > 0);
        EXPECT_EQ(d->PackSize, 4);
        // The second number of the recorded question is the pack's guaranteed rarity, 2, so
        // missing cards are counted for that rarity.
        EXPECT_EQ(w.widgets.shards->asked.back(), std::make_pair(0, 2));
    }
}

// The currency flag picks which of the two range functions is called. They read different amount
// fields of the same item type.
struct RangeCase {
    const char* name;
    std::vector<Item> group;
    bool currency;
    const char* text;
};

class RangeTexts : public ::testing::TestWithParam<RangeCase> {};

// Both functions are static and take a plain list, so no world is needed here.
TEST_P(RangeTexts, SmallestToLargestOrOneNumber) {
    const RangeCase& c = GetParam();
    const std::string text = c.currency ? RandomRewardBoxHandler::GetCurrencyRangeString(c.group)
                                        : RandomRewardBoxHandler::GetTileRangeString(c.group);
    EXPECT_EQ(text, c.text);
}

// Spread passes 2, 5, 3 and Coins passes 60, 25, so neither list is sorted and the text must come
// from the true smallest and largest amounts. When these are equal only one number is shown: 3 and
// 3 give "3", not "3-3". An empty group gives "0".
INSTANTIATE_TEST_SUITE_P(
    Boxes, RangeTexts,
    ::testing::Values(
        RangeCase{"Spread",
                  {Produced(Pebblefen::Data::TileType::Wood, 1, 2), Produced(Pebblefen::Data::TileType::Wood, 1, 5),
                   Produced(Pebblefen::Data::TileType::Wood, 1, 3)},
                  false,
                  "2-5"},
        RangeCase{"OneAmount", {Produced(Pebblefen::Data::TileType::Wood, 1, 4)}, false, "4"},
        RangeCase{"EqualAmounts",
                  {Produced(Pebblefen::Data::TileType::Wood, 1, 3), Produced(Pebblefen::Data::TileType::Wood, 1, 3)},
                  false,
                  "3"},
        RangeCase{"Empty", {}, false, "0"},
        RangeCase{
            "Coins",
            {Currency(Pebblefen::Data::CurrencyType::Coins, 60), Currency(Pebblefen::Data::CurrencyType::Coins, 25)},
            true,
            "25-60"},
        RangeCase{"CoinsReadCurrencyAmount", {Currency(Pebblefen::Data::CurrencyType::Coins, 50)}, true, "50"}),
    [](const auto& p) { return std::string(p.param.name); });

// Calls Build directly, without the click. Six produced items become three rows: Coins with 25 and
// 60, Wood with 2, 5 and 3, and Stone with its single default amount of 1.
TEST(RandomRewardBox, GroupsByCurrencyAndItemInOrderOfFirstAppearance) {
    InfoWorld w;
    const Pebblefen::Rewards::RandomRewardsData data = w.box->Build(Pebblefen::Data::TileType::RandomRewardBox, 0);
    EXPECT_EQ(data.Title, "RandomRewardBox_0");
    EXPECT_EQ(data.IconTileType, Pebblefen::Data::TileType::RandomRewardBox);
    // Has to hold before the rows are indexed, and shows that a repeated kind joins its existing
    // row instead of opening a new one.
    ASSERT_EQ(data.RandomRewards.size(), 3u);
    EXPECT_EQ(data.RandomRewards[0].RewardType, Pebblefen::Data::RewardType::Currency);
    EXPECT_EQ(data.RandomRewards[0].Range, "25-60");
    EXPECT_EQ(data.RandomRewards[0].Icon, "Atlas/Icons/Coins");
    EXPECT_EQ(data.RandomRewards[0].RewardData.Value, "25");
    EXPECT_EQ(data.RandomRewards[1].RewardType, Pebblefen::Data::RewardType::Tile);
    EXPECT_EQ(data.RandomRewards[1].Range, "2-5");
    EXPECT_EQ(data.RandomRewards[1].Items.size(), 3u);
    // A tile row starts with the loading icon, while a currency row names its atlas icon at once.
    EXPECT_EQ(data.RandomRewards[1].Icon, w.game->LoadingIcon());
    EXPECT_EQ(data.RandomRewards[2].Range, "1");
    EXPECT_EQ(data.RandomRewards[2].Items[0].Type, Pebblefen::Data::TileType::Stone);
}

// ---- The merge-chain window ----

class FixedCounts final : public Pebblefen::Producers::IMergeChainCounts {
public:
    // A level without an entry counts as 0, so a test sets only the levels it cares about.
    int GetAvailableCountForMerging(Pebblefen::Data::TileType type, int level) const override {
        auto it = counts.find({type, level});
        return it == counts.end() ? 0 : it->second;
    }
    // Ignores which item is asked about and returns the same set each time. A test must therefore
    // set producers to suit the item it rebuilds next.
    std::set<std::pair<Pebblefen::Data::TileType, int>> GetAvailableProducersOf(Pebblefen::Data::TileType,
                                                                                int) const override {
        return producers;
    }
    std::map<std::pair<Pebblefen::Data::TileType, int>, int> counts;
    std::set<std::pair<Pebblefen::Data::TileType, int>> producers;
};

class Switches final : public Pebblefen::Producers::IOnboardingSwitches {
public:
    // Only this one id can be on. A question about another switch gets false even while hints is
    // true.
    bool IsEnabled(std::string_view id) override { return id == "MergeInfoHints" && hints; }
    bool hints = false;
};

// Whether the game has its shops (the stand-in before them has none).
class Shops final : public Pebblefen::Rewards::IShops {
public:
    // One answer for each shop id, so closing the shops here closes all of them together.
    bool IsOpen(int) const override { return open; }
    void OpenShop(int shopId, const std::string&, bool) override { opened.push_back(shopId); }
    bool open = true;
    std::vector<int> opened;
};

// The shop's stock as the window asks for it: item levels with their entries.
struct FakeShopStock final : Pebblefen::Producers::IShopAvailability {
    std::map<std::pair<Pebblefen::Data::TileType, int>, ItemState> stock;
    // Needs a positive quantity as well as an entry. An entry with quantity 0 is known but not
    // available, which is how the tests describe a sold-out item.
    bool IsAvailable(Pebblefen::Data::TileType type, int level) const override {
        const auto it = stock.find({type, level});
        return it != stock.end() && it->second.Quantity > 0;
    }
    // Still returns the state of a sold-out entry, so the window can show a price with no buy
    // button. Only an item without an entry gives nullopt.
    std::optional<ItemState> GetItemState(Pebblefen::Data::TileType type, int level) const override {
        const auto it = stock.find({type, level});
        if (it == stock.end()) return std::nullopt;
        return it->second;
    }
};

// The shop's answer to a paid row, written down: the purchase, answered later by the test.
struct RecordingPurchases final : Pebblefen::Producers::IShopItemPurchase {
    // Keeps a copy with its UpdateCost and UpdateQty callbacks. No answer comes by itself; the
    // test calls them when it wants the shop to reply.
    void BuyItem(const Purchase& p) override { bought.push_back(p); }
    std::vector<Purchase> bought;
};

// Adds the chain window to the item world. The base is built first and destroyed last, so its bus
// and data are there for the whole life of the view and the subscriptions.
struct ChainWorld : InfoWorld {
    std::shared_ptr<FakeShopStock> stock = std::make_shared<FakeShopStock>();
    std::shared_ptr<RecordingPurchases> purchases = std::make_shared<RecordingPurchases>();
    ChainWorld() {
        // Only the bus is passed here. What the rows are built from arrives through SetServices,
        // so both calls have to come before the first Rebuild or Open.
        view->Construct({}, {}, {}, {}, {}, {}, {}, {}, nullptr, nullptr, widgets.bus, nullptr, {});
        view->SetServices(
            {storage.player, game, widgets.texts, data, counts, storage.storage, stock, switches, shops, purchases});
        widgets.bus->DeclareSignal<MergeChainView::HighlightSourcesSignal>();
        widgets.bus->DeclareSignal<MergeChainView::ShopPauseRefreshSignal>();
        // The signals are written down in order of arrival, so a test can check both how often and
        // in which sequence they were sent.
        subs.push_back(widgets.bus->Subscribe<MergeChainView::HighlightSourcesSignal>(
            [this](const MergeChainView::HighlightSourcesSignal& s) { highlights.push_back(s.Type); }));
        subs.push_back(widgets.bus->Subscribe<MergeChainView::ShopPauseRefreshSignal>(
            [this](const MergeChainView::ShopPauseRefreshSignal& s) { pauses.push_back(s.IsPaused); }));
    }
    // Sets the highest level reached for one kind, replacing an earlier value even if that was
    // higher. Rows already built do not change; call Rebuild afterwards.
    void Reached(Pebblefen::Data::TileType type, int level) { storage.player->record.MaxTileTypeLevel[type] = level; }

    StorageTest::StorageWorld storage;
    std::shared_ptr<FixedCounts> counts = std::make_shared<FixedCounts>();
    std::shared_ptr<Switches> switches = std::make_shared<Switches>();
    std::shared_ptr<Shops> shops = std::make_shared<Shops>();
    std::shared_ptr<MergeChainView> view = std::make_shared<MergeChainView>();
    std::vector<Pebblefen::Data::TileType> highlights;
    std::vector<bool> pauses;
    // Last member, so it is destroyed before the two vectors its callbacks write to.
    std::vector<Di::Subscription> subs;
};

// Reached level 1 and selected level 3: rows 0 and 1 are discovered because they are not above 1,
// row 3 because it is selected, and row 2 stays a question mark between them.
TEST(MergeChain, LevelsUpToTheReachedOneAndTheSelectedAreDiscovered) {
    ChainWorld w;
    w.Reached(Pebblefen::Data::TileType::Wood, 1);
    w.view->Rebuild(Pebblefen::Data::TileType::Wood, 3);
    ASSERT_EQ(w.view->MergeChainData.size(), 4u);  // Wood has levels 0 to 3
    std::vector<bool> discovered, selected;
    for (const auto& row : w.view->MergeChainData) {
        discovered.push_back(row.IsDiscovered);
        selected.push_back(row.IsSelected);
    }
    EXPECT_EQ(discovered, (std::vector<bool>{true, true, false, true}));
    EXPECT_EQ(selected, (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(w.view->MergeChainData[2].Sprite, MergeChainView::QuestionMarkSprite);
    // The label counts from one while the data counts from zero, so level 0 reads "LEVEL 1". The
    // title below keeps the zero-based number of the name tag.
    EXPECT_EQ(w.view->MergeChainData[0].Level, "LEVEL 1");
    EXPECT_EQ(w.view->Title, "Wood_3");
    EXPECT_TRUE(w.view->ShowFind);
    EXPECT_FALSE(w.view->ShowDescription);
}

// The same row is tapped twice, before and after its level is reached. Only the second tap may
// move the selection.
TEST(MergeChain, QuestionMarksCannotBeTappedAndDiscoveredLevelsRecentre) {
    ChainWorld w;
    w.view->Rebuild(Pebblefen::Data::TileType::Wood, 0);
    // No level of Wood has been set as reached, so row 2 is a question mark. Tapping it has to
    // leave the selection on row 0.
    const auto hidden = w.view->MergeChainData[2];
    w.view->ShowItemChain(hidden);
    EXPECT_TRUE(w.view->MergeChainData[0].IsSelected);
    w.Reached(Pebblefen::Data::TileType::Wood, 2);
    // Rows take their discovered state when they are built, so the newly reached level shows only
    // after this call.
    w.view->Rebuild(Pebblefen::Data::TileType::Wood, 0);
    w.view->ShowItemChain(w.view->MergeChainData[2]);
    EXPECT_TRUE(w.view->MergeChainData[2].IsSelected);
}

// The count of 3 is present in both rounds; the switch alone decides whether the row shows it. Row
// 0 has no entry and stays at 0 either way.
TEST(MergeChain, BoardCountsOnlyWithHintsOn) {
    for (bool hints : {false, true}) {
        ChainWorld w;
        w.switches->hints = hints;
        w.counts->counts[{Pebblefen::Data::TileType::Wood, 1}] = 3;
        w.view->Rebuild(Pebblefen::Data::TileType::Wood, 1);
        EXPECT_EQ(w.view->MergeChainData[1].BoardCount, hints ? 3 : 0);
        EXPECT_EQ(w.view->MergeChainData[0].BoardCount, 0);
    }
}

TEST(MergeChain, ShopRowsBuyableUnlessSoldForAnAd) {
    ChainWorld w;
    using Pebblefen::Data::TileType;
    // Each entry reads cost, currency, quantity and category. Together they give one normal offer,
    // one sold for an ad and one that is sold out.
    w.stock->stock = {{{TileType::Wood, 1}, {10, "Coins", 1, "Flash Sale"}},
                      {{TileType::Wood, 0}, {0, "Ad", 1, "Flash Sale"}},
                      {{TileType::Wood, 2}, {30, "Gems", 0, "Flash Sale"}}};
    // Discovers all four Wood levels, so no row is a question mark and the differences below come
    // from the stock alone.
    w.Reached(TileType::Wood, 3);
    w.view->Rebuild(TileType::Wood, 0);
    const auto& rows = w.view->MergeChainData;
    EXPECT_TRUE(rows[1].IsAvailableInShop);
    EXPECT_EQ(rows[1].Cost, 10);
    EXPECT_EQ(rows[1].Currency, "Coins");
    EXPECT_FALSE(rows[0].IsAvailableInShop);  // the ad price shows, no buy button
    EXPECT_EQ(rows[0].Currency, "Ad");
    EXPECT_FALSE(rows[2].IsAvailableInShop) << "sold out: the price shows, no buy button";
    EXPECT_EQ(rows[2].Cost, 30);
    // The shop link needs at least one row that can be bought. Here it is row 1, at 10 Coins.
    EXPECT_TRUE(w.view->IsShopButtonActive);

    // With only the ad offer left no row can be bought, so the link goes away even though the shop
    // still has stock.
    w.stock->stock = {{{TileType::Wood, 0}, {0, "Ad", 1, "Flash Sale"}}};
    w.view->Rebuild(TileType::Wood, 0);
    EXPECT_FALSE(w.view->IsShopButtonActive);
}

// The window does not settle the purchase itself. It passes the row's details to the shop and
// changes the row only when the shop calls back.
TEST(MergeChain, APaidRowGoesToTheShopAndTakesItsAnswer) {
    ChainWorld w;
    using Pebblefen::Data::TileType;
    w.stock->stock = {{{TileType::Wood, 1}, {10, "Coins", 2, "Flash Sale"}}};
    w.Reached(TileType::Wood, 3);
    w.view->Rebuild(TileType::Wood, 0);
    // The first argument is the row, which here equals the item level. The other two travel with
    // the purchase as a position, and 120 comes back as X.
    w.view->BuyItem(1, 120, 340);
    ASSERT_EQ(w.purchases->bought.size(), 1u);
    const auto p = w.purchases->bought[0];
    EXPECT_EQ(p.Type, TileType::Wood);
    EXPECT_EQ(p.Level, 1);
    EXPECT_EQ(p.Currency, "Coins");
    EXPECT_EQ(p.Category, "Flash Sale");
    EXPECT_FLOAT_EQ(p.X, 120);
    // A new price changes the cost from 10 to 11 and leaves the row buyable. A quantity of 0 then
    // removes only the buy button.
    p.UpdateCost(11);
    EXPECT_EQ(w.view->MergeChainData[1].Cost, 11);
    EXPECT_TRUE(w.view->MergeChainData[1].IsAvailableInShop);
    p.UpdateQty(0);
    EXPECT_FALSE(w.view->MergeChainData[1].IsAvailableInShop) << "sold out: the buy button goes";
    // An answer after the window moved to another chain changes nothing there.
    w.view->BuyItem(1, 0, 0);
    const auto late = w.purchases->bought.back();
    // Rebuilds for the same kind, Wood, with another level selected. Row 1 exists again and has
    // the same item, so the late answer must be recognised by the rebuild it belongs to and not by
    // row or kind.
    w.view->Rebuild(TileType::Wood, 2);
    // A marker value set by hand. If the late answer were still applied, the 99 would become 5.
    w.view->MergeChainData[1].Cost = 99;
    late.UpdateCost(5);
    EXPECT_EQ(w.view->MergeChainData[1].Cost, 99);
}

// The stock entry is one that can normally be bought, at 10 Coins with quantity 1, so the closed
// shop is the only reason for the missing cart and link.
TEST(MergeChain, WithoutTheGeneralShopTheWindowShowsPricesButNoLinkOrCartToIt) {
    ChainWorld w;
    w.shops->open = false;
    using Pebblefen::Data::TileType;
    w.stock->stock = {{{TileType::Wood, 1}, {10, "Coins", 1, "Flash Sale"}}};
    w.Reached(TileType::Wood, 3);
    w.view->Rebuild(TileType::Wood, 0);
    EXPECT_EQ(w.view->MergeChainData[1].Cost, 10);
    EXPECT_FALSE(w.view->IsShopButtonActive) << "\"Visit shop\" would only close the window";
    EXPECT_FALSE(w.view->MergeChainData[1].IsAvailableInShop) << "no cart where nothing can be bought";
}

// The strip works in both directions. For a producer it lists the produced items; for a plain item
// it lists the producers the count service reports.
TEST(MergeChain, ProducerListsWhatItMakesAndPlainItemsWhoMakesThem) {
    ChainWorld w;
    w.view->Rebuild(Pebblefen::Data::TileType::ProducerWood, 0);
    EXPECT_EQ(w.view->ProduceText, "MERGE_CHAIN_PRODUCES:");
    ASSERT_EQ(w.view->ProducerData.size(), 2u);
    EXPECT_EQ(w.view->ProducerData[0].Type, Pebblefen::Data::TileType::Wood);
    EXPECT_TRUE(w.view->ProducerData[0].HasInfo);  // level 0
    EXPECT_TRUE(w.view->MergeChainData[0].IsProducer);

    w.counts->producers = {{Pebblefen::Data::TileType::ProducerWood, 1}};
    w.storage.Retire(Pebblefen::Data::TileType::ProducerStone, 1);
    w.view->Rebuild(Pebblefen::Data::TileType::Wood, 0);
    EXPECT_EQ(w.view->ProduceText, "MERGE_CHAIN_PRODUCED_BY:");
    // Asks for at least one entry, not exactly one: the test fixes only the first place and leaves
    // open whether the retired producer is listed after it.
    ASSERT_GE(w.view->ProducerData.size(), 1u);
    EXPECT_EQ(w.view->ProducerData[0].Type, Pebblefen::Data::TileType::ProducerWood);
    EXPECT_EQ(w.view->ProducerData[0].Level, 1);
    EXPECT_TRUE(w.view->ProducerData[0].HasInfo);
}

// The set of producers is empty here. The strip then holds one entry of type None instead of being
// empty, and tapping that entry must leave the window on Clay.
TEST(MergeChain, NoProducerShowsOneQuestionMark) {
    ChainWorld w;
    w.view->Rebuild(Pebblefen::Data::TileType::Clay, 0);
    EXPECT_EQ(w.view->ProduceText, "MERGE_CHAIN_PRODUCED_BY:");
    ASSERT_EQ(w.view->ProducerData.size(), 1u);
    EXPECT_EQ(w.view->ProducerData[0].Type, Pebblefen::Data::TileType::None);
    w.view->ShowProducerChain(w.view->ProducerData[0]);  // the placeholder opens nothing
    EXPECT_EQ(w.view->ShownType(), Pebblefen::Data::TileType::Clay);
}

// ChoiceCrate is the level that InfoWorld inserts with mergeable set to false. The description
// takes the place of the find section, so the two flags are opposite here and in the Wood test
// above.
TEST(MergeChain, NonMergeableItemShowsOneRowWithoutLevelAndItsDescription) {
    ChainWorld w;
    w.view->Rebuild(Pebblefen::Data::TileType::ChoiceCrate, 0);
    ASSERT_EQ(w.view->MergeChainData.size(), 1u);
    EXPECT_EQ(w.view->MergeChainData[0].Level, "");
    EXPECT_TRUE(w.view->ShowDescription);
    EXPECT_FALSE(w.view->ShowFind);
    EXPECT_EQ(w.view->Description, "ChoiceCrate_DESC_ALT");
}

// Opens through the view data instead of Rebuild, as a real request does. The tapped entry is
// ProducerWood at level 1, so the window must change its kind and also select row 1.
TEST(MergeChain, TappingAProducerOpensItsChain) {
    ChainWorld w;
    w.counts->producers = {{Pebblefen::Data::TileType::ProducerWood, 1}};
    w.view->Open(MergeChainView::MergeChainViewData(Pebblefen::Data::TileType::Wood, 0));
    w.view->ShowProducerChain(w.view->ProducerData[0]);
    EXPECT_EQ(w.view->ShownType(), Pebblefen::Data::TileType::ProducerWood);
    EXPECT_TRUE(w.view->MergeChainData[1].IsSelected);
}

// Two conditions are set up for the highlight: hints are on and the data is marked as an order
// item. The second Close checks that the request to highlight is used up by the first one.
TEST(MergeChain, ClosingAnOrderItemsWindowWithHintsHighlightsItsSourcesOnce) {
    ChainWorld w;
    TestSupport::LogCapture log;  // the window has no display manager here
    w.switches->hints = true;
    MergeChainView::MergeChainViewData data(Pebblefen::Data::TileType::Wood, 1);
    data.IsOrderItem = true;
    w.view->Open(data);
    w.view->Close();
    w.view->Close();
    EXPECT_EQ(w.highlights, std::vector<Pebblefen::Data::TileType>{Pebblefen::Data::TileType::Wood});
    // Opening sends true and each Close sends false, so the repeated Close still reports that the
    // pause is over. Only the highlight is limited to one.
    EXPECT_EQ(w.pauses, (std::vector<bool>{true, false, false}));
}

// Seed and available tiles are both set by hand, which replaces the lookup a tap on the crate
// would make.
TEST(MergeChain, MagicCrateOpenedWithItsSeedListsWhatItHolds) {
    ChainWorld w;
    MergeChainView::MergeChainViewData data(Pebblefen::Data::TileType::Magic, 0);
    data.Seed = 5;
    // Keeps the order of insertion, so Wood comes before Stone for whoever reads the entries.
    Pebblefen::Data::OrderedMap<Pebblefen::Data::TileType, std::vector<Pebblefen::Data::TileData>> available;
    available.Insert(Pebblefen::Data::TileType::Wood, *w.data->tiles.Tiles.Find(Pebblefen::Data::TileType::Wood));
    available.Insert(Pebblefen::Data::TileType::Stone, *w.data->tiles.Tiles.Find(Pebblefen::Data::TileType::Stone));
    data.AvailableTiles = available;
    w.view->Open(data);
    EXPECT_EQ(w.view->ProduceText, "MERGE_CHAIN_PRODUCES:");
    // Needed before the loop, which would pass without checking anything if the strip were empty.
    EXPECT_FALSE(w.view->ProducerData.empty());
    for (const auto& entry : w.view->ProducerData)
        EXPECT_TRUE(entry.Type == Pebblefen::Data::TileType::Wood || entry.Type == Pebblefen::Data::TileType::Stone);
}

}  // namespace

namespace {

// Needs only the tile table and no window, since ForSelectedItem is a static function that fills
// the view data.
TEST(MergeChain, TheSelectedMagicCrateCarriesItsSeedAndTheObtainableChains) {
    ProducerTest::PackData data;
    // Level 1 and seed 9 must pass through unchanged. Stone is named first here, yet Wood has to
    // lead the result.
    const auto crate = MergeChainView::ForSelectedItem(
        Pebblefen::Data::TileType::MagicCrate, 1, 9,
        {Pebblefen::Data::TileType::Stone, Pebblefen::Data::TileType::Wood}, data.tiles);
    EXPECT_EQ(crate.type, Pebblefen::Data::TileType::MagicCrate);
    EXPECT_EQ(crate.level, 1);
    ASSERT_TRUE(crate.Seed.has_value());
    EXPECT_EQ(*crate.Seed, 9);
    ASSERT_TRUE(crate.AvailableTiles.has_value());
    ASSERT_EQ(crate.AvailableTiles->size(), 2u);
    EXPECT_EQ(crate.AvailableTiles->Entries()[0].first, Pebblefen::Data::TileType::Wood);  // the configuration's order
    // The same seed and a list of kinds are passed for plain Wood, and both must be dropped: only
    // the crate's data may carry them.
    const auto plain = MergeChainView::ForSelectedItem(Pebblefen::Data::TileType::Wood, 2, 9,
                                                       {Pebblefen::Data::TileType::Wood}, data.tiles);
    EXPECT_FALSE(plain.Seed.has_value());
    EXPECT_FALSE(plain.AvailableTiles.has_value());
}

}  // namespace
