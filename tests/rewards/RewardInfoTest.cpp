// What the reward displays show of a reward that is not an item: its name, amount and picture,
// per reward type; a decoration's picture comes from the decoration catalog.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/AvatarCustomizationData.h"
#include "data/CurrencyData.h"
#include "data/DataLoader.h"
#include "data/DecorationCatalog.h"
#include "data/GameData.h"
#include "data/LiveEventData.h"
#include "platform/base/Value.h"
#include "rewards/CurrencyDataLookup.h"
#include "rewards/RewardInfo.h"
#include "support/LogCapture.h"
#include "support/QuietLog.h"

namespace {

using namespace Pebblefen;
using Data::RewardType;

// One row of the table: the reward to build and the three texts expected for it. The name becomes
// part of the test's name, so it must be unique and made of letters, digits or underscores.
struct InfoCase {
    const char* name;
    RewardType type;
    Data::CurrencyType currency;
    std::string value;
    std::string expectedName, expectedAmount, expectedSprite;
};

// The fixture serves both the table test and the plain TEST_F tests below. Those have no
// parameter, so GetParam must not be called from the constructor or from Info.
class RewardInfoTable : public testing::TestWithParam<InfoCase> {
protected:
    // The currency tables are declared further down but are built before this body runs, so they
    // can be filled here.
    RewardInfoTable() {
        currencies->Currencies.Insert(Data::CurrencyType::Coins, {.NameTag = "COINS", .Icon = "Atlas/Icons/Coins"});
        currencies->Currencies.Insert(
            Data::CurrencyType::Gems,
            {.NameTag = "GEMS", .Icon = "Atlas/Icons/Gems", .ConsumeType = Data::ConsumeData::ConsumeType::Gem});
        currencies->Currencies.Insert(Data::CurrencyType::Energy, {.NameTag = "ENERGY", .Icon = "Atlas/Icons/Energy"});
        // The picture expected for a research tome; it comes from the game data and not from the
        // currency table.
        gameData->LockedTome = "Atlas/Icons/Tome";
    }
    // Builds a RewardInfo over the fixture's tables with a catalog of one decoration, or with an
    // empty optional in its place. The null argument is the data loader, so cosmetics cannot be
    // looked up through this instance.
    Rewards::RewardInfo Info(bool withCatalog) {
        auto catalog = Data::ReadDecorationCatalog(Engine::ParseYaml(
            "DecorationCategoryData: [{Name: Plants}]\n"
            "Decorations: [{Name: Deco-Fern, Category: Plants, FrontTile: Deco-Fern, PreviewSprite: Atlas/World/Deco-Fern}]\n",
            "DecorationCatalog.yaml"));
        return Rewards::RewardInfo(
            gameData, currencies, nullptr, std::make_shared<Rewards::CurrencyDataLookup>(currencies),
            withCatalog ? Di::Optional<Data::DecorationCatalog>(catalog) : Di::Optional<Data::DecorationCatalog>());
    }

    std::shared_ptr<Data::GameData> gameData = std::make_shared<Data::GameData>();
    std::shared_ptr<Data::CurrencyData> currencies = std::make_shared<Data::CurrencyData>();
};

TEST_P(RewardInfoTable, ShowsNameAmountAndPicture) {
    const InfoCase& c = GetParam();
    Data::RewardData reward;
    reward.Type = c.type;
    reward.Currency = c.currency;
    reward.Value = c.value;
    // The reward carries the expected name itself. For the tome and the decorations this is the
    // only place in the fixture's data that holds that name.
    reward.Name = c.expectedName;
    // The unknown decoration logs an error on purpose. The checks below are EXPECT and not ASSERT,
    // because an early return would skip the last line and leave the log quiet for later tests.
    TestSupport::SetLogQuiet(true);
    auto info = Info(true);
    EXPECT_EQ(info.GetRewardName(reward), c.expectedName);
    // Amounts are the reward's Value as text, even where it is no number: a tome gives "Tome00"
    // and a decoration its own id.
    EXPECT_EQ(info.GetRewardAmount(reward), c.expectedAmount);
    EXPECT_EQ(info.GetImmediateRewardSprite(reward), c.expectedSprite);
    TestSupport::SetLogQuiet(false);
}

// Gold and Energy have no Currency set and must find their picture from the type alone, while a
// Currency reward is looked up by its Currency field: Gems gives the gem icon.
INSTANTIATE_TEST_SUITE_P(
    Table, RewardInfoTable,
    testing::Values(
        InfoCase{"Gold", RewardType::Gold, Data::CurrencyType::None, "150", "Coins", "150", "Atlas/Icons/Coins"},
        InfoCase{"Energy", RewardType::Energy, Data::CurrencyType::None, "20", "Energy", "20", "Atlas/Icons/Energy"},
        InfoCase{"CurrencyGems", RewardType::Currency, Data::CurrencyType::Gems, "5", "Gems", "5", "Atlas/Icons/Gems"},
        InfoCase{"ResearchTome", RewardType::ResearchTome, Data::CurrencyType::None, "Tome00", "Tome", "Tome00",
                 "Atlas/Icons/Tome"},
        InfoCase{"Decoration", RewardType::Decoration, Data::CurrencyType::None, "Deco-Fern", "Fern", "Deco-Fern",
                 "Atlas/World/Deco-Fern"},
        // A name the catalog lacks shows no picture (an error is logged) instead of failing the view.
        InfoCase{"UnknownDecoration", RewardType::Decoration, Data::CurrencyType::None, "Deco-Gone", "Gone",
                 "Deco-Gone", ""}),
    [](const testing::TestParamInfo<InfoCase>& p) { return std::string(p.param.name); });

TEST_F(RewardInfoTable, AShardsAmountIsAStarPerLevelInPlainText) {
    Data::RewardData shard;
    shard.Type = Data::RewardType::CollectionShard;
    auto info = Info(false);
    // Level 0 must give an empty text, and level 3 three stars in a row.
    for (int level : {0, 1, 3}) {
        shard.Level = level;
        std::string stars;
        for (int i = 0; i < level; ++i) stars += "\u2605";
        EXPECT_EQ(info.GetRewardAmount(shard), stars) << "level " << level;
        // The labels would print tags as plain characters, so the text may hold stars only and no
        // opening bracket.
        EXPECT_EQ(info.GetRewardAmount(shard).find('<'), std::string::npos) << "no markup the labels would show";
    }
}

TEST_F(RewardInfoTable, WithoutACatalogADecorationShowsNoPicture) {
    Data::RewardData reward;
    reward.Type = RewardType::Decoration;
    // The fixture's catalog does hold this decoration, so the empty result comes from the absent
    // catalog and not from an unknown name.
    reward.Value = "Deco-Fern";
    EXPECT_EQ(Info(false).GetImmediateRewardSprite(reward), "");
}

// The avatar data a cosmetic reward's picture is looked up in.
class AvatarDefinitions final : public Data::IDataLoader {
public:
    // The getters return references to the public members below, so a test can fill those members
    // directly and a RewardInfo sharing this object reads the same data.
    const Data::ConfigData& Config() const override { return config; }
    const Data::TileConfigData& TileConfig() const override { return tiles; }
    const Data::ShopConfigData& ShopConfig() const override { return shop; }
    const Data::UsernameConfigData& UsernameConfig() const override { return names; }
    const Data::CardPackConfigData& CardPackConfig() const override { return packs; }
    const Data::TaskRequirementOverrideData& TaskOverrides() const override { return overrides; }
    // The setters discard their argument, apart from the one for the avatar data, which is the
    // only data these tests look up.
    void SetTaskOverrides(Data::TaskRequirementOverrideData) override {}
    const Data::DynamicOrderData& DynamicOrderData() const override { return orders; }
    void SetDynamicOrderData(Data::DynamicOrderData) override {}
    const Data::CardPackEventData& CardPackEventData() const override { return cardPackEvent; }
    void SetCardPackEventData(Data::CardPackEventData) override {}
    const Data::BonusButtonEventData& BonusButtonEventData() const override { return bonus; }
    void SetBonusButtonEventData(Data::BonusButtonEventData) override {}
    const Data::ThriftShopEventData& ThriftShopEventData() const override { return thrift; }
    void SetThriftShopEventData(Data::ThriftShopEventData) override {}
    const Data::AvatarCustomizationData& AvatarCustomizationData() const override { return avatar; }
    void SetAvatarCustomizationData(Data::AvatarCustomizationData value) override { avatar = std::move(value); }

    Data::ConfigData config;
    Data::TileConfigData tiles;
    Data::ShopConfigData shop;
    Data::UsernameConfigData names;
    Data::CardPackConfigData packs;
    Data::TaskRequirementOverrideData overrides;
    Data::DynamicOrderData orders;
    Data::CardPackEventData cardPackEvent;
    Data::BonusButtonEventData bonus;
    Data::ThriftShopEventData thrift;
    Data::AvatarCustomizationData avatar;
};

TEST_F(RewardInfoTable, ACosmeticShowsItsPartsPicture) {
    auto definitions = std::make_shared<AvatarDefinitions>();
    // A reference into the shared object: what is set through it is what the RewardInfo built
    // later will read.
    auto& avatar = definitions->avatar;
    avatar.Enabled = {"hat_1", "top_2"};
    avatar.Entitlements = {"hat_red"};
    Data::CosmeticCategory hats;
    hats.Prefix = "hat";
    // Takes the map type from the category itself, so the test need not spell it out and follows a
    // change of that type.
    decltype(hats.Items)::value_type items;
    Data::CosmeticItem crown;
    crown.PreviewIcon = "Atlas/Icons/Crown";
    items.Insert("hat_crown", crown);
    // This part has an item, but the item has no preview icon. Being listed must not be enough to
    // end the search with an empty picture; it has to go on to the avatar frame.
    items.Insert("hat_1", Data::CosmeticItem{});
    hats.Items = std::move(items);
    avatar.Cosmetics.Insert("Hat", hats);
    // The catalog argument is left out, as cosmetics do not depend on decorations.
    Rewards::RewardInfo info(gameData, currencies, definitions,
                             std::make_shared<Rewards::CurrencyDataLookup>(currencies));
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"hat_crown", "Atlas/Icons/Crown"},   // its item's preview icon
        {"hat_1", "Atlas/Avatar/hat_1"},      // an enabled part without one: its avatar frame
        {"hat_red", "Atlas/Avatar/hat_red"},  // an entitlement
        {"wings_9", ""},                      // unknown: no picture
        {"", ""},
    };
    for (const auto& [part, sprite] : cases) {
        Data::RewardData reward;
        reward.Type = RewardType::Cosmetic;
        reward.Value = part;
        // A capture for each case, so a warning logged for one part is not counted against the
        // next.
        TestSupport::LogCapture log;
        EXPECT_EQ(info.GetImmediateRewardSprite(reward), sprite) << part;
        // An unknown cosmetic is reported as a warning, never as an error, unlike an unknown
        // decoration.
        EXPECT_EQ(log.CountFrom(Engine::LogLevel::Error), 0) << part;
        // Compares two truth values: the warning must appear when the sprite is empty and must be
        // absent when a picture was found.
        EXPECT_EQ(log.Has(Engine::LogLevel::Warning, "has no picture"), sprite.empty()) << part;
    }
    // Without the data nothing is known.
    Data::RewardData reward;
    reward.Type = RewardType::Cosmetic;
    // This part had a picture a moment ago, so the empty result below is due to the null data
    // loader that Info passes.
    reward.Value = "hat_1";
    TestSupport::LogCapture log;
    EXPECT_EQ(Info(false).GetImmediateRewardSprite(reward), "");
}

}  // namespace
