// The box-contents window: chances over the listed weights (0 % when they sum to 0), the five
// records it is opened with, a magic crate's entries in order of count then name, amounts that
// are no whole number, and the help page's address.
#include <gtest/gtest.h>

#include "board/BoxContentsView.h"
#include "core/RemoteSettingsTestSupport.h"
#include "platform/engine/UrlOpener.h"
#include "producers/ProducerTestPack.h"
#include "rewards/WidgetTestSupport.h"
#include "support/LogCapture.h"

namespace {

using namespace ProducerTest;
using Pebblefen::Board::BoxContentsView;

// Makes a tile entry. The amount defaults to 1, so most cases need to state only the weight that
// decides the chance.
Item Produced(Pebblefen::Data::TileType type, int level, int weight, int amount = 1) {
    Item item;
    item.Type = type;
    item.Level = level;
    item.Weight = weight;
    item.Amount = amount;
    return item;
}

// Makes a currency entry and leaves the tile type at its default. The view shows such an entry
// with the currency's icon at scale 1, where a tile gets 1.5.
Item Coins(int amount, int weight) {
    Item item;
    item.Currency = Pebblefen::Data::CurrencyType::Coins;
    item.CurrencyAmount = amount;
    item.Weight = weight;
    return item;
}

// A view with its services, ready to be filled. The constructor body runs after all members exist,
// so it can use game, urls and view although they are declared below it. The settings service is
// left null, and the help page test supplies one.
struct BoxWorld {
    BoxWorld() { view->SetServices({game, widgets.Info(), widgets.currencies, widgets.texts, nullptr, urls}); }
    // Collects the chances in display order, as percentages: 25 means a quarter.
    std::vector<float> Chances() const {
        std::vector<float> out;
        for (const auto& e : view->ItemList) out.push_back(e.Probability);
        return out;
    }
    WidgetTest::WidgetWorld widgets;
    std::shared_ptr<Pebblefen::Data::GameData> game =
        std::make_shared<Pebblefen::Data::GameData>(LoadedPack().GameData());
    std::shared_ptr<Engine::RecordingUrlOpener> urls = std::make_shared<Engine::RecordingUrlOpener>();
    std::shared_ptr<BoxContentsView> view = std::make_shared<BoxContentsView>();
};

Pebblefen::Data::ProducerData ProducerOf(std::vector<Item> items, int capacity) {
    Pebblefen::Data::ProducerData p;
    p.Capacity = capacity;
    p.ProducedItems = std::move(items);
    return p;
}

// The two lists run in parallel: chances[i] is the percentage expected for weights[i].
struct ChanceCase {
    const char* name;
    std::vector<int> weights;
    std::vector<float> chances;
};

class ProducerChances : public ::testing::TestWithParam<ChanceCase> {};

// The chance is the weight divided by the sum, times 100. For weights 0, 3 and 1 the sum is 4,
// which gives 0, 75 and 25. An entry of weight 0 stays in the list, and when the weights are all 0
// the result must be 0 rather than a division by zero.
TEST_P(ProducerChances, WeightOverTheSumOfListedWeights) {
    BoxWorld w;
    std::vector<Item> items;
    for (int weight : GetParam().weights) items.push_back(Produced(Pebblefen::Data::TileType::Wood, 0, weight));
    w.view->Fill(
        BoxContentsView::BoxContentsViewData{Pebblefen::Data::TileType::ProducerWood, 0, ProducerOf(items, 6), "Tree"});
    // The size check has to stop the test, because the loop indexes ItemList by the expected
    // count.
    ASSERT_EQ(w.view->ItemList.size(), GetParam().chances.size());
    for (std::size_t i = 0; i < GetParam().chances.size(); ++i)
        EXPECT_FLOAT_EQ(w.view->ItemList[i].Probability, GetParam().chances[i]) << i;
}

// The last argument turns each case's name into part of the test's name, so names must be unique
// and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Boxes, ProducerChances,
                         ::testing::Values(ChanceCase{"OneOneTwo", {1, 1, 2}, {25, 25, 50}},
                                           ChanceCase{"Single", {7}, {100}}, ChanceCase{"AllZero", {0, 0}, {0, 0}},
                                           ChanceCase{"ZeroAmongOthers", {0, 3, 1}, {0, 75, 25}}),
                         [](const auto& p) { return std::string(p.param.name); });

// The capacity of 8 appears both in the text and as TotalItems, although only one kind of item is
// listed: it counts what the box gives, not the entries.
TEST(BoxContents, ProducerShowsItsCapacityAndBigTiles) {
    BoxWorld w;
    w.view->Fill(BoxContentsView::BoxContentsViewData{Pebblefen::Data::TileType::ProducerWood, 1,
                                                      ProducerOf({Produced(Pebblefen::Data::TileType::Wood, 0, 1)}, 8),
                                                      "Tree"});
    EXPECT_EQ(w.view->Title, "Tree");
    EXPECT_TRUE(w.view->ShowCapacity);
    EXPECT_EQ(w.view->CapacityText, "BOX_CONTENTS_CONTAINS:8");
    EXPECT_EQ(w.view->TotalItems, 8);
    EXPECT_FLOAT_EQ(w.view->ItemList[0].Scale.x, 1.5f);
    EXPECT_FALSE(w.view->ShowRarity);
    EXPECT_FALSE(w.view->ShowInfoButton);

    // The same view is filled again with a record that has no producer data. The entries and the
    // total of the previous fill must go, or the chest would show the tree's contents.
    w.view->Fill(BoxContentsView::BoxContentsViewData{Pebblefen::Data::TileType::Chest, 0, std::nullopt, "Chest"});
    EXPECT_TRUE(w.view->ItemList.empty());
    EXPECT_EQ(w.view->TotalItems, 0);
}

// Coins and tiles share one list. Weights 1 and 3 give 25 and 75, and the Amount shown is the
// currency amount for coins (50) and the item amount for a tile (2).
TEST(BoxContents, RandomRewardFeaturesItsFirstItem) {
    BoxWorld w;
    BoxContentsView::RandomRewardsContentsViewData data;
    data.Title = "Box";
    data.Icon = "Atlas/Icons/Gems";
    data.Items = {Coins(50, 1), Produced(Pebblefen::Data::TileType::Wood, 1, 3, 2)};
    w.view->Fill(data);
    ASSERT_EQ(w.view->ItemList.size(), 2u);
    EXPECT_EQ(w.view->ItemList[0].Amount, 50);
    EXPECT_EQ(w.view->ItemList[0].Sprite, "Atlas/Icons/Coins");
    EXPECT_FLOAT_EQ(w.view->ItemList[0].Scale.x, 1.f);
    EXPECT_EQ(w.view->ItemList[1].Amount, 2);
    EXPECT_FLOAT_EQ(w.view->ItemList[1].Scale.x, 1.5f);
    EXPECT_EQ(w.Chances(), (std::vector<float>{25, 75}));
    // The featured reward is built from the first entry, the coins, and carries its amount as the
    // string "50".
    ASSERT_TRUE(w.view->UseRewardData);
    EXPECT_EQ(w.view->Reward->Type, Pebblefen::Data::RewardType::Currency);
    EXPECT_EQ(w.view->Reward->Value, "50");
    EXPECT_EQ(w.view->BoxSprite, "Atlas/Icons/Gems");
    EXPECT_FALSE(w.view->ShowCapacity);

    // A record without items has no first entry to feature, so the reward of the previous fill
    // must be switched off along with the list.
    w.view->Fill(BoxContentsView::RandomRewardsContentsViewData{});
    EXPECT_TRUE(w.view->ItemList.empty());
    EXPECT_FALSE(w.view->UseRewardData);
}

TEST(BoxContents, CardPackShowsStarsPerRarity) {
    BoxWorld w;
    BoxContentsView::CardPackContentsViewData data;
    data.Title = "Pack";
    data.GuaranteedRarity = 3;
    data.GuaranteedNew = true;
    data.PackSize = 4;
    // In each pair the first number is the rarity and the second the weight: rarity 1 gets 3 of 4,
    // so 75, and rarity 2 gets 25.
    data.PossibleCards = {{1, 3}, {2, 1}};
    w.view->Fill(data);
    // Stars are given as a list with one element per star, so a rarity of 3 becomes three entries.
    // The values themselves are all 1.
    EXPECT_EQ(w.view->GuaranteedRarityList, std::vector<int>(3, 1));
    ASSERT_EQ(w.view->ItemList.size(), 2u);
    EXPECT_EQ(w.view->ItemList[1].RarityList, std::vector<int>(2, 1));
    EXPECT_FLOAT_EQ(w.view->ItemList[1].RarityListWidth, 50.f);
    EXPECT_EQ(w.Chances(), (std::vector<float>{75, 25}));
    EXPECT_TRUE(w.view->ShowRarity);
    EXPECT_TRUE(w.view->GuaranteedNew);
    EXPECT_TRUE(w.view->ShowInfoButton);
    // PackSize fills the same text that shows a producer's capacity.
    EXPECT_EQ(w.view->CapacityText, "BOX_CONTENTS_CONTAINS:4");
}

// With the minimum equal to the maximum, the band accepts a single value, which leaves no choice
// between items of different worth.
Pebblefen::Data::ProducerData::ProducedItemSet Band(int value, int weight) {
    Pebblefen::Data::ProducerData::ProducedItemSet band;
    band.ItemCount = 1;
    band.ValueMin = value;
    band.ValueMax = value;
    band.Weight = weight;
    return band;
}

// Both order and chances follow the displayed list, not the order in which the bands are given.
struct CrateCase {
    const char* name;
    std::vector<Pebblefen::Data::ProducerData::ProducedItemSet> bands;
    std::vector<Pebblefen::Data::TileType> order;
    std::vector<float> chances;
};

class MagicCrateOrder : public ::testing::TestWithParam<CrateCase> {};

// Wood 0 is worth 1, Stone 0 is worth 2: a band of value v draws exactly that item.
TEST_P(MagicCrateOrder, LargestShareFirstThenByName) {
    // Each case's weights add up to the capacity of 4, and the chances are shares of those four
    // items: three of one kind make 75, one makes 25, two make 50.
    BoxWorld w;
    PackData pack;
    BoxContentsView::MagicCrateContentsViewData data;
    // A fixed seed keeps the crate's contents the same on every run, so exact shares can be
    // compared.
    data.Seed = 3;
    Pebblefen::Data::ProducerData producer;
    producer.ProducerType = Pebblefen::Data::ProducerTypeEnum::MagicCrate;
    producer.Capacity = 4;
    producer.ProducedItemSets = GetParam().bands;
    data.Producer = producer;
    // Only Wood and Stone are on offer, so each band has one item that fits. Both lookups are
    // dereferenced at once, so the pack has to contain both types.
    data.AvailableTiles.Insert(Pebblefen::Data::TileType::Wood,
                               *pack.tiles.Tiles.Find(Pebblefen::Data::TileType::Wood));
    data.AvailableTiles.Insert(Pebblefen::Data::TileType::Stone,
                               *pack.tiles.Tiles.Find(Pebblefen::Data::TileType::Stone));
    w.view->Fill(data);
    std::vector<Pebblefen::Data::TileType> order;
    for (const auto& e : w.view->ItemList) order.push_back(e.Type);
    EXPECT_EQ(order, GetParam().order);
    EXPECT_EQ(w.Chances(), GetParam().chances);
    EXPECT_EQ(w.view->TotalItems, 4);
}

// The first case shows that the count comes before the name: three Wood stand ahead of one Stone,
// though Stone is earlier in the alphabet. In the last case the counts are equal and Stone leads,
// although Wood's band is given first.
INSTANTIATE_TEST_SUITE_P(
    Boxes, MagicCrateOrder,
    ::testing::Values(CrateCase{"ThreeOfOneBeforeOne",
                                {Band(1, 3), Band(2, 1)},
                                {Pebblefen::Data::TileType::Wood, Pebblefen::Data::TileType::Stone},
                                {75, 25}},
                      CrateCase{"CountWinsOverName",
                                {Band(1, 1), Band(2, 3)},
                                {Pebblefen::Data::TileType::Stone, Pebblefen::Data::TileType::Wood},
                                {75, 25}},
                      CrateCase{"EqualCountsByName",
                                {Band(1, 2), Band(2, 2)},
                                {Pebblefen::Data::TileType::Stone, Pebblefen::Data::TileType::Wood},
                                {50, 50}}),
    [](const auto& p) { return std::string(p.param.name); });

// A crate record without a producer is reported as an error and leaves an empty list; Fill still
// has to return normally.
TEST(BoxContents, MagicCrateWithoutProducerLogsAndListsNothing) {
    BoxWorld w;
    TestSupport::LogCapture log;
    BoxContentsView::MagicCrateContentsViewData data;
    data.IconTileType = Pebblefen::Data::TileType::MagicCrate;
    w.view->Fill(data);
    EXPECT_TRUE(w.view->ItemList.empty());
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "has no producer"));
}

// Here the odds arrive as fractions and are shown as percentages, 0.2 becoming 20. An amount of
// "2.5" can't be read as a whole number, so that entry shows 0 and logs a warning but keeps its
// place and its chance.
TEST(BoxContents, RewardsWithOddsListAmountsAndChances) {
    BoxWorld w;
    TestSupport::LogCapture log;
    Pebblefen::Data::RewardData coins;
    coins.Type = Pebblefen::Data::RewardType::Currency;
    coins.Currency = Pebblefen::Data::CurrencyType::Coins;
    coins.Value = "30";
    Pebblefen::Data::RewardData broken = coins;
    broken.Value = "2.5";
    BoxContentsView::RewardsViewData data;
    data.Capacity = 2;
    data.Items = {{coins, 0.2f}, {broken, 0.8f}};
    w.view->Fill(data);
    ASSERT_EQ(w.view->ItemList.size(), 2u);
    EXPECT_EQ(w.view->ItemList[0].Amount, 30);
    EXPECT_FLOAT_EQ(w.view->ItemList[0].Probability, 20.f);
    EXPECT_EQ(w.view->ItemList[1].Amount, 0);
    EXPECT_FLOAT_EQ(w.view->ItemList[1].Probability, 80.f);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "not a whole number"));
    EXPECT_EQ(w.view->TotalItems, 2);
}

// Fill also accepts a value of a type it has no display for. The title and list from the earlier
// fill must survive it unchanged.
TEST(BoxContents, UnknownRecordOnlyBecomesCurrent) {
    BoxWorld w;
    w.view->Fill(BoxContentsView::BoxContentsViewData{Pebblefen::Data::TileType::ProducerWood, 1,
                                                      ProducerOf({Produced(Pebblefen::Data::TileType::Wood, 0, 1)}, 8),
                                                      "Tree"});
    w.view->Fill(std::string("something else"));
    EXPECT_EQ(w.view->Title, "Tree");
    EXPECT_EQ(w.view->ItemList.size(), 1u);
}

// An empty url means that the host is refused and no address is built.
struct HostCase {
    const char* name;
    const char* host;
    const char* url;
};

class HelpPage : public ::testing::TestWithParam<HostCase> {};

// The host is placed between a fixed scheme and a fixed path, so it must be a bare host name with
// an optional numeric port. A slash or question mark would change the path, and an @ would turn
// the text before it into a user name; such values give an empty string.
TEST_P(HelpPage, OnlyHttpsOnAPlainHostWithTheFixedPath) {
    EXPECT_EQ(BoxContentsView::HelpUrl(GetParam().host), GetParam().url);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, HelpPage,
    ::testing::Values(HostCase{"Host", "help.pebblefen.example",
                               "https://help.pebblefen.example/help/collection-events"},
                      HostCase{"HostAndPort", "localhost:8443", "https://localhost:8443/help/collection-events"},
                      HostCase{"Empty", "", ""}, HostCase{"Path", "evil.example/steal?x=", ""},
                      HostCase{"UserPart", "me@evil.example", ""}, HostCase{"Scheme", "file://etc", ""},
                      HostCase{"Space", "a b", ""}, HostCase{"Quote", "a\"b", ""}, HostCase{"BadPort", "host:80x", ""},
                      HostCase{"LeadingDash", "-host", ""}),
    [](const auto& p) { return std::string(p.param.name); });

// Calling SetServices again replaces the null settings service and keeps the rest of the world's
// objects, so w.urls still records what the view opens. ShowInfo returns true when an address was
// opened.
TEST(BoxContents, InfoOpensTheHelpPageFromTheSetting) {
    BoxWorld w;
    RemoteSettingsTest::RemoteSettingsWorld settings;
    w.view->SetServices({w.game, w.widgets.Info(), w.widgets.currencies, w.widgets.texts,
                         TestSupport::Lend<Pebblefen::Core::IServerSettings>(settings.Start()), w.urls});
    EXPECT_TRUE(w.view->ShowInfo());
    EXPECT_EQ(w.urls->opened, std::vector<std::string>{"https://help.pebblefen.example/help/collection-events"});
}

}  // namespace
