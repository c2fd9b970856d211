// The whole shipped content loads with no diagnostic at all, and keeps the rules the game's code
// relies on.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "data/DataLoader.h"
#include "data/LanguageData.h"
#include "data/StoryDataAsset.h"

namespace Pebblefen {
namespace {

// The tests share one load of the content: gtest runs SetUpTestSuite once before the first test of
// the suite and TearDownTestSuite once after the last, which is why the members are static. The
// tests only read through these pointers; a change made by one test would be seen by those that
// run after it.
class ShippedContent : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // Each object is built from the ones before it: the achievements need the files, the
        // loader needs both, and the story needs the loader. This order can't be changed.
        files_ = new Data::FolderDataFileSource(PF_CONTENT_DIR);
        achievements_ = new Data::AchievementSet(Data::LoadAchievementSet(*files_));
        loader_ = new Data::DataLoader(*files_, variants_, *achievements_);
        story_ = new Data::StoryDataAsset(Data::StoryDataAsset::Load(*files_, *loader_));
    }
    static void TearDownTestSuite() {
        // Deleted in the reverse order of creation, so nothing goes away while an object built
        // from it still exists.
        delete story_;
        delete loader_;
        delete achievements_;
        delete files_;
    }

    // The keys of a text table ("key,text" lines).
    static std::set<std::string> TextKeys(const std::string& table) {
        // TextKeys("TileStrings") opens Text/TileStrings/en.txt under the content folder, directly
        // and not through files_. If it can't be opened, the check fails and the set comes back
        // empty, so the caller then reports every name it looks up as well.
        std::ifstream in(std::string(PF_CONTENT_DIR) + "/Text/" + table + "/en.txt");
        EXPECT_TRUE(in) << table;
        std::set<std::string> keys;
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            auto comma = line.find(',');
            // A line without a comma (a blank one too) stops the table from loading.
            EXPECT_NE(comma, std::string::npos) << table << " line " << number;
            // Only the first comma separates key from text: "a,b,c" gives the key "a". Keys are
            // not trimmed, and a repeated key is stored once without a failure.
            if (comma != std::string::npos) keys.insert(line.substr(0, comma));
        }
        return keys;
    }

    static inline Data::FolderDataFileSource* files_ = nullptr;
    static inline Data::NoAssetVariants variants_;
    static inline Data::AchievementSet* achievements_ = nullptr;
    static inline Data::DataLoader* loader_ = nullptr;
    static inline Data::StoryDataAsset* story_ = nullptr;
};

TEST_F(ShippedContent, LoadsWithoutAnyDiagnostic) {
    ASSERT_TRUE(loader_->IsLoaded());
    // ADD_FAILURE does not end the test, so one run lists all diagnostics of the loader and the
    // story, not just the first.
    for (const auto& d : loader_->Diagnostics()) ADD_FAILURE() << d;
    for (const auto& d : story_->Diagnostics()) ADD_FAILURE() << d;
    Data::LanguageData languages = Data::LanguageData::Load(*files_);
    EXPECT_FALSE(languages.SupportedLanguages().empty());
}

TEST_F(ShippedContent, TheShippedDuelIsTheBuiltInOne) {
    const auto& shipped = loader_->DuelEventData();
    const auto builtIn = Data::DuelEventData::CreateDefault();
    EXPECT_EQ(shipped.CachedName, "DuelEventDefault");
    // The built-in duel and the shipped one have to be edited together: a change to these three
    // fields on one side alone fails here.
    EXPECT_EQ(shipped.RoundGoals, builtIn.RoundGoals);
    EXPECT_EQ(shipped.PrizeTiers, builtIn.PrizeTiers);
    EXPECT_EQ(shipped.PersonalRewards, builtIn.PersonalRewards);
}

TEST_F(ShippedContent, EveryItemNameHasAText) {
    std::set<std::string> texts = TextKeys("TileStrings");
    for (const auto& [type, chain] : loader_->TileConfig().Tiles)
        for (const auto& level : chain) EXPECT_TRUE(texts.count(level.NameTag)) << level.NameTag;
    for (const auto& [type, packs] : loader_->CardPackConfig().Packs)
        for (const auto& pack : packs) EXPECT_TRUE(texts.count(pack.NameTag)) << pack.NameTag;
    for (const auto& meta : loader_->GameData().MergeTileSetsMetadata)
        EXPECT_TRUE(texts.count(meta.NameTag)) << meta.NameTag;
}

TEST_F(ShippedContent, EveryTaskAndAreaHasAText) {
    std::set<std::string> texts = TextKeys("TaskStrings");
    for (const auto& area : story_->StoryData()) EXPECT_TRUE(texts.count(area.AreaLabel)) << area.AreaLabel;
    for (const auto& task : story_->Tasks()) {
        // The key is read from the task's source record and must follow from its name: a task
        // cached as "Sweep" needs the key "Sweep_TaskName", and that key needs a text.
        std::string key = task.Source.GetString("TaskNameId");
        EXPECT_EQ(key, task.CachedName + "_TaskName");
        EXPECT_TRUE(texts.count(key)) << key;
    }
}

TEST_F(ShippedContent, EveryStoryAreaPaysARewardSoItsCompletionIsRecorded) {
    for (const auto& area : story_->StoryData()) EXPECT_FALSE(area.AreaData.Rewards.empty()) << area.AreaLabel;
    EXPECT_GE(story_->InitialAvailableNpcs().size(), 4u);
}

TEST_F(ShippedContent, ExactlyOneCatalogOrderStartsWithoutPrerequisite) {
    int free = 0;
    // An order with either kind of prerequisite is not free. Counting them all makes the test fail
    // both when no order is free and when a second one is.
    for (const auto& order : loader_->GameData().OrderCatalog)
        if (order.PrerequisiteTaskId.empty() && order.PrerequisiteOrderId.empty()) ++free;
    EXPECT_EQ(free, 1);
}

// Task rewards of producers must be rechargeable ones: the start-up check recreates missing
// producers that tasks gave, and a producer that empties itself would come back for ever.
TEST_F(ShippedContent, TasksGiveOnlyRechargeableProducers) {
    const auto& tiles = loader_->TileConfig();
    for (const auto& task : story_->Tasks())
        for (const auto& reward : task.TaskRewards) {
            if (reward.Type != Data::RewardType::Tile) continue;
            Data::TileType type{};
            // A value that names no tile type ends the test here, because the lookup below would
            // otherwise use the zero value of the enum.
            ASSERT_TRUE(Data::TryParse(reward.Value, type));
            const Data::TileData& level = tiles.GetTileData(type, reward.Level);
            // Tiles without producer data may be given freely; only producers have to be
            // rechargeable.
            if (level.Producer) {
                EXPECT_TRUE(level.Producer->IsRechargable) << task.CachedName;
            }
        }
}

TEST_F(ShippedContent, TheMainBoardStartsWithTheFiveStarterProducers) {
    const Data::MergeGridConfig* inventory = loader_->FindGridConfig("Inventory");
    ASSERT_NE(inventory, nullptr);
    // A multiset ignores the order on the board but keeps duplicates: ProducerCoffee has to be
    // placed twice, which a plain set could not tell from once.
    std::multiset<Data::TileType> producers;
    // Chests are left out even when their level has producer data, so adding one to the board does
    // not alter the expected five.
    for (const auto& entry : inventory->GridList())
        if (loader_->TileConfig().GetTileData(entry.Type, entry.Level).Producer && entry.Type != Data::TileType::Chest)
            producers.insert(entry.Type);
    EXPECT_EQ(producers, (std::multiset{Data::TileType::ProducerCoffee, Data::TileType::ProducerCoffee,
                                        Data::TileType::ProducerBaking, Data::TileType::ProducerGroceries,
                                        Data::TileType::ProducerCacao}));
    for (const auto& entry : inventory->GridList()) EXPECT_NE(entry.Type, Data::TileType::Coffee);
}

TEST_F(ShippedContent, OnlyTheFourHudCurrenciesAreNotMaterials) {
    for (const auto& [type, currency] : loader_->CurrencyData().Currencies) {
        bool hud = type == Data::CurrencyType::Coins || type == Data::CurrencyType::Gems ||
                   type == Data::CurrencyType::Energy || type == Data::CurrencyType::QuestPoints;
        // Checked in both directions: a HUD currency marked as material fails, and so does any
        // other currency that is not marked. A new currency must therefore be a material or join
        // the list above.
        EXPECT_EQ(currency.IsMaterial, !hud) << Data::ToString(type);
    }
}

}  // namespace
}  // namespace Pebblefen
