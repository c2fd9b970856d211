// The small reward widgets: a reward picture's scale and card-pack badges, the taps of reward
// rows and random-reward rows, and the random-rewards window's rows.
#include <gtest/gtest.h>

#include "WidgetTestSupport.h"
#include "rewards/BoxContentsViewData.h"
#include "rewards/RandomRewardItemView.h"
#include "rewards/RandomRewardsView.h"
#include "rewards/RewardImage.h"
#include "rewards/RewardListItemView.h"
#include "support/LogCapture.h"

namespace {

using namespace Pebblefen;
using namespace Pebblefen::Rewards;
using WidgetTest::WidgetWorld;

// Two levels of one pack, differing in size and guaranteed rarity, and only level 1 promises a new
// card. A reward selects its entry by pack name and level.
const char* const kPacks = R"(Packs:
  PackCrystalBall:
    - {Level: 0, NameTag: Pack_0, Size: 2, GuaranteedRarity: 1, PossibleCards: [{Rarity: 1, Weight: 1}]}
    - {Level: 1, NameTag: Pack_1, Size: 4, GuaranteedRarity: 3, GuaranteedNew: true, PossibleCards: [{Rarity: 1, Weight: 1}]}
)";

// The value is text for every type: a tile or pack name, or an amount such as "50". The currency
// field is filled in only for currency rewards and otherwise keeps its default.
Data::RewardData Reward(Data::RewardType type, std::string value, int level = 0) {
    Data::RewardData r;
    r.Type = type;
    r.Value = std::move(value);
    r.Level = level;
    if (type == Data::RewardType::Currency) r.Currency = Data::CurrencyType::Coins;
    return r;
}

struct ImageCase {
    const char* name;
    Data::RewardData reward;
    int uncollected;
    float scale;
    bool isPack;
    int size;
    int stars;
    const char* rarityText;
    bool guaranteedNew;
};

class RewardImageBadges : public ::testing::TestWithParam<ImageCase> {};

TEST_P(RewardImageBadges, ShowScaleAndPackBadges) {
    const ImageCase& c = GetParam();
    WidgetWorld w(Testing::PackFiles().With("Data/Yaml/CardPackConfig.yaml", kPacks));
    // Set before SetReward, because the rarity text and the new-card badge worked out there depend
    // on it.
    w.shards->uncollected = c.uncollected;
    auto image = std::make_shared<RewardImage>();
    image->Inject(w.Info(), w.DataPtr(), w.shards);
    image->Initialize();
    image->SetReward(c.reward);
    EXPECT_FLOAT_EQ(image->RewardSpriteScale.x, c.scale);
    EXPECT_FLOAT_EQ(image->RewardSpriteScale.z, c.scale);
    EXPECT_EQ(image->IsCardPack, c.isPack);
    EXPECT_EQ(image->CardPackSize, c.size);
    // Parentheses matter: this builds `stars` elements that are each 1, so 3 gives {1, 1, 1}.
    // Braces would build a list of the two numbers instead.
    EXPECT_EQ(image->CardPackGuaranteedRarityList, std::vector<int>(c.stars, 1));
    EXPECT_EQ(image->RarityText, c.rarityText);
    EXPECT_EQ(image->IsGuaranteedNew, c.guaranteedNew);
    EXPECT_FLOAT_EQ(image->CardPackAlpha, 1.f);
}

// The pack cases separate the promise from the collection. Level 1 with 2 cards missing reads "Min
// 1" and is marked new; with 0 missing the promise lapses to "Min of 1". Level 0 promises nothing,
// so even 5 missing cards change nothing. An unknown pack name still counts as a pack, but with
// size 0, no stars and no text.
INSTANTIATE_TEST_SUITE_P(
    Rewards, RewardImageBadges,
    ::testing::Values(ImageCase{"Tile", Reward(Data::RewardType::Tile, "Wood", 1), 0, 1.25f, false, 0, 0, "", false},
                      ImageCase{"Decoration", Reward(Data::RewardType::Decoration, "Bench"), 0, 1.25f, false, 0, 0, "",
                                false},
                      ImageCase{"Currency", Reward(Data::RewardType::Currency, "50"), 0, 1.f, false, 0, 0, "", false},
                      ImageCase{"PackNoPromise", Reward(Data::RewardType::CardPack, "PackCrystalBall", 0), 5, 1.f, true,
                                2, 1, "Min of 1", false},
                      ImageCase{"PackPromiseMissingCards", Reward(Data::RewardType::CardPack, "PackCrystalBall", 1), 2,
                                1.f, true, 4, 3, "Min 1", true},
                      ImageCase{"PackPromiseAllCollected", Reward(Data::RewardType::CardPack, "PackCrystalBall", 1), 0,
                                1.f, true, 4, 3, "Min of 1", false},
                      ImageCase{"PackNamingNoKind", Reward(Data::RewardType::CardPack, "NoSuchPack", 0), 5, 1.f, true,
                                0, 0, "", false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(RewardImage, AskForTheRangeUpToTheGuaranteedRarity) {
    WidgetWorld w(Testing::PackFiles().With("Data/Yaml/CardPackConfig.yaml", kPacks));
    auto image = std::make_shared<RewardImage>();
    image->Inject(w.Info(), w.DataPtr(), w.shards);
    image->SetReward(Reward(Data::RewardType::CardPack, "PackCrystalBall", 1));
    // Guards back(), which is undefined on an empty vector. The expected pair is the range from 0
    // to level 1's guaranteed rarity of 3.
    ASSERT_FALSE(w.shards->asked.empty());
    EXPECT_EQ(w.shards->asked.back(), std::make_pair(0, 3));
}

TEST(RewardImage, WithoutServicesWaitsAndConfiguresOnInjection) {
    WidgetWorld w(Testing::PackFiles().With("Data/Yaml/CardPackConfig.yaml", kPacks));
    auto image = std::make_shared<RewardImage>();
    // The reward arrives before the services, so it has to be remembered: the size stays 0 until
    // Inject looks up the level 0 pack and finds 2, with no second SetReward.
    image->SetReward(Reward(Data::RewardType::CardPack, "PackCrystalBall", 0));
    EXPECT_EQ(image->CardPackSize, 0);
    image->Inject(w.Info(), w.DataPtr(), w.shards);
    EXPECT_EQ(image->CardPackSize, 2);
}

// `opens` tells whether a tap should reach the click handler.
struct ListTap {
    const char* name;
    Data::RewardData reward;
    bool opens;
};

class RewardListTaps : public ::testing::TestWithParam<ListTap> {};

TEST_P(RewardListTaps, OpenItemInformationOnlyForItems) {
    WidgetWorld w;
    auto row = std::make_shared<RewardListItemView>();
    row->SetClickHandler(w.clicks);
    Data::RewardData reward = GetParam().reward;
    // The seed belongs to the reward and must travel along with type and level into the recorded
    // click, as {Wood, 2, 7}.
    reward.Seed = 7;
    row->SetItem({"x1", reward});
    Engine::PointerEventData drag;
    drag.dragging = true;
    // Both events go to the same recorder, so a drag counted by mistake would make two clicks for
    // a tile.
    row->OnPointerUp(drag);  // the end of a drag is no tap
    Engine::PointerEventData tap;
    row->OnPointerUp(tap);
    if (GetParam().opens) {
        ASSERT_EQ(w.clicks->clicks.size(), 1u);
        EXPECT_EQ(w.clicks->clicks[0], (WidgetTest::RecordingClicks::Clicked{Data::TileType::Wood, 2, 7}));
    } else {
        EXPECT_TRUE(w.clicks->clicks.empty());
    }
}

// Being of type Tile is not enough: "Plank" names no known tile, so its row stays silent just as
// currency and XP rows do.
INSTANTIATE_TEST_SUITE_P(Rewards, RewardListTaps,
                         ::testing::Values(ListTap{"Tile", Reward(Data::RewardType::Tile, "Wood", 2), true},
                                           ListTap{"UnknownKind", Reward(Data::RewardType::Tile, "Plank", 2), false},
                                           ListTap{"Currency", Reward(Data::RewardType::Currency, "30"), false},
                                           ListTap{"Xp", Reward(Data::RewardType::Xp, "10"), false}),
                         [](const auto& p) { return std::string(p.param.name); });

// Leaves the currency fields at their defaults, as Coins below leaves the tile type; that
// difference is what lets a row be told apart as items or currency.
Data::ProducerData::ProducedItem Tile(Data::TileType type, int level, int amount = 1) {
    Data::ProducerData::ProducedItem item;
    item.Type = type;
    item.Level = level;
    item.Amount = amount;
    item.Weight = 1;
    return item;
}

Data::ProducerData::ProducedItem Coins(int amount) {
    Data::ProducerData::ProducedItem item;
    item.Currency = Data::CurrencyType::Coins;
    item.CurrencyAmount = amount;
    item.Weight = 1;
    return item;
}

RandomRewardItemView::Services Services(WidgetWorld& w) {
    // Filled by position, so the order has to follow the members of Services.
    return {w.DataPtr(), w.texts, w.bus, w.currencies, w.clicks};
}

TEST(RandomRewardRow, CurrencyOpensItsAmountsInTheContentsWindow) {
    WidgetWorld w;
    RandomRewardItemView::RandomRewardItem row;
    // Two amounts of one currency make one window with two entries, titled and pictured by the
    // currency. The icon is a sprite path, which is why the tile type stays None.
    row.Items = {Coins(25), Coins(60)};
    RandomRewardItemView::Explain(row, Services(w));
    ASSERT_EQ(w.shown.size(), 1u);
    const auto* data = w.LastShown<RandomRewardsContentsViewData>();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->Title, "COINS");
    EXPECT_EQ(data->Icon, "Atlas/Icons/Coins");
    EXPECT_EQ(data->IconTileType, Data::TileType::None);
    EXPECT_EQ(data->Items.size(), 2u);
    EXPECT_TRUE(w.clicks->clicks.empty());
}

TEST(RandomRewardRow, OneItemOpensThatItemsInformation) {
    WidgetWorld w;
    RandomRewardItemView::RandomRewardItem row;
    // The seed is taken from the row's reward data, since the produced item is built without one,
    // and it ends up in the click as 11.
    row.RewardData.Seed = 11;
    row.Items = {Tile(Data::TileType::Wood, 1)};
    RandomRewardItemView::Explain(row, Services(w));
    EXPECT_TRUE(w.shown.empty());
    ASSERT_EQ(w.clicks->clicks.size(), 1u);
    EXPECT_EQ(w.clicks->clicks[0], (WidgetTest::RecordingClicks::Clicked{Data::TileType::Wood, 1, 11}));
}

TEST(RandomRewardRow, SeveralItemsOpenTheContentsTitledWithTheFirst) {
    WidgetWorld w;
    RandomRewardItemView::RandomRewardItem row;
    // The levels are out of order on purpose: title and icon follow the first entry, level 2, and
    // neither the lowest (0) nor the highest (3).
    row.Items = {Tile(Data::TileType::Wood, 2), Tile(Data::TileType::Wood, 0), Tile(Data::TileType::Wood, 3)};
    RandomRewardItemView::Explain(row, Services(w));
    const auto* data = w.LastShown<RandomRewardsContentsViewData>();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->Title, "Wood_2");
    EXPECT_EQ(data->IconTileType, Data::TileType::Wood);
    EXPECT_EQ(data->IconTileLevel, 2);
    EXPECT_EQ(data->Items.size(), 3u);
    EXPECT_TRUE(w.clicks->clicks.empty());
}

TEST(RandomRewardRow, EmptyRowDoesNothing) {
    WidgetWorld w;
    // With no items there is no first entry to take a title or icon from, so neither a window nor
    // a click may result.
    RandomRewardItemView::Explain({}, Services(w));
    EXPECT_TRUE(w.shown.empty());
    EXPECT_TRUE(w.clicks->clicks.empty());
}

TEST(RandomRewardsView, RowsTakeIconRangeAndScaleByKind) {
    // The amount is display text, so a range such as "2-5" passes through unchanged.
    RandomRewardsData::Item tile{"loading", "2-5", Data::RewardType::Tile, {}, {Tile(Data::TileType::Wood, 1)}};
    RandomRewardsData::Item coins{"Atlas/Icons/Coins", "25", Data::RewardType::Currency, {}, {Coins(25)}};
    RandomRewardsData::Item decoration{"bench", "1", Data::RewardType::Decoration, {}, {}};
    // Rows keep the order of the input. Currency is drawn at 0.75 here, unlike the 1.0 of a reward
    // picture, while tiles and decorations get 1.25 in both. The decoration has no items and still
    // gets its row.
    const auto rows = RandomRewardsView::GetRewardList({tile, coins, decoration});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].RewardAmount, "2-5");
    EXPECT_FLOAT_EQ(rows[0].RewardSpriteScale.y, 1.25f);
    EXPECT_EQ(rows[1].RewardSprite, "Atlas/Icons/Coins");
    EXPECT_FLOAT_EQ(rows[1].RewardSpriteScale.x, 0.75f);
    EXPECT_FLOAT_EQ(rows[2].RewardSpriteScale.x, 1.25f);
    EXPECT_EQ(rows[1].Items.size(), 1u);
}

}  // namespace
