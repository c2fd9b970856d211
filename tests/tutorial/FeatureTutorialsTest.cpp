// When each feature tutorial may start: the conditions its first step reads of the player, the
// board, the collections and the remote settings, case by case.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TriggerWorld.h"
#include "board/IMergeTile.h"
#include "data/DataLoader.h"
#include "data/records/CollectionState.h"
#include "framework/rewards/ICurrencyTracker.h"
#include "tutorial/definitions/features/CollectionsTutorial.h"
#include "tutorial/definitions/features/EnergyBoost2Tutorial.h"
#include "tutorial/definitions/features/EnergyBoostTutorial.h"
#include "tutorial/definitions/features/FreeEnergyTutorial.h"
#include "tutorial/definitions/features/ICollectionsIntro.h"
#include "tutorial/definitions/features/IFeatureTutorialSettings.h"
#include "tutorial/definitions/features/ITutorialSelection.h"
#include "tutorial/definitions/features/ProducerInventoryTutorial.h"
#include "tutorial/definitions/features/SocialFeedTutorial.h"
#include "tutorial/engine/Actions.h"
#include "tutorial/engine/ITutorialDialogs.h"

namespace {

using namespace Pebblefen;
using namespace TutorialTest;
using Data::TileType;

class Settings final : public Tutorial::IFeatureTutorialSettings {
public:
    bool AutomaticRetirement() override { return automatic; }
    int EnergyBoostUnlockLevel() override { return boost; }
    int EnergyBoostUnlockLevel2() override { return boost2; }
    bool IsPowerMergeEnabled() override { return true; }
    bool IsSocialEnabled() override { return social; }
    bool automatic = false;
    int boost = 15;
    int boost2 = 999;  // the shipped default: the upgrade is not offered
    bool social = true;
};

class Wallet final : public Framework::Rewards::ICurrencyTracker {
public:
    void ModifyGems(int, std::string_view, std::string_view) override {}
    void ModifyBalance(float, std::string_view, std::string_view) override {}
    float GetBalance(std::string_view currency) override { return currency == "Energy" ? energy : 0; }
    std::string GetIcon(std::string_view) override { return {}; }
    float energy = 0;
};

class Dialogs final : public Tutorial::ITutorialDialogs {
public:
    void Play(const std::string&, Data::RgbaColor) override {}
    bool IsComplete() const override { return complete; }
    bool IsPlaying() const override { return playing; }
    void CloseBox() override {}
    bool complete = true;
    bool playing = false;
};

// A selection standing for a tile of the given definition (none: nothing selected).
class Selection final : public Tutorial::ITutorialSelection {
public:
    std::shared_ptr<Pebblefen::Board::IMergeTile> SelectedTile() const override { return tile; }
    const Data::TileData* SelectedTileData() const override { return data ? &*data : nullptr; }
    void SetSelectedTile(const std::shared_ptr<Pebblefen::Board::IMergeTile>& t) override {
        tile = t;
        ++reselected;
    }
    void SetBlockDeselect(bool block) override { blocked = block; }
    std::shared_ptr<Pebblefen::Board::IMergeTile> tile;
    std::optional<Data::TileData> data;
    bool blocked = false;
    int reselected = 0;
};

class Collections final : public Tutorial::ICollectionsIntro {
public:
    bool IsIntroduced() const override { return introduced; }
    StartPopup CurrentStartPopup() const override { return {}; }
    bool introduced = true;
};

// The tile configuration of the producer-storage cases: chains whose last level may be a producer
// with a storage slot.
class Chains final : public Data::IDataLoader {
public:
    void Chain(TileType type, std::optional<int> storageUnlockLevel) {
        Data::TileData last;
        if (storageUnlockLevel) {
            Data::ProducerData producer;
            producer.StorageUnlockLevel = *storageUnlockLevel;
            last.Producer = producer;
        }
        tiles.Tiles.Insert(type, {Data::TileData{}, last});
    }
    const Data::ConfigData& Config() const override { return config; }
    const Data::TileConfigData& TileConfig() const override { return tiles; }
    const Data::ShopConfigData& ShopConfig() const override { return shops; }
    const Data::UsernameConfigData& UsernameConfig() const override { return usernames; }
    const Data::CardPackConfigData& CardPackConfig() const override { return packs; }
    const Data::TaskRequirementOverrideData& TaskOverrides() const override { return overrides; }
    void SetTaskOverrides(Data::TaskRequirementOverrideData) override {}
    const Data::DynamicOrderData& DynamicOrderData() const override { return dynamic; }
    void SetDynamicOrderData(Data::DynamicOrderData) override {}
    const Data::CardPackEventData& CardPackEventData() const override { return packEvent; }
    void SetCardPackEventData(Data::CardPackEventData) override {}
    const Data::BonusButtonEventData& BonusButtonEventData() const override { return bonus; }
    void SetBonusButtonEventData(Data::BonusButtonEventData) override {}
    const Data::ThriftShopEventData& ThriftShopEventData() const override { return thrift; }
    void SetThriftShopEventData(Data::ThriftShopEventData) override {}
    const Data::AvatarCustomizationData& AvatarCustomizationData() const override { return avatars; }
    void SetAvatarCustomizationData(Data::AvatarCustomizationData) override {}

    Data::TileConfigData tiles;
    Data::ConfigData config;
    Data::ShopConfigData shops;
    Data::UsernameConfigData usernames;
    Data::CardPackConfigData packs;
    Data::TaskRequirementOverrideData overrides;
    Data::DynamicOrderData dynamic;
    Data::CardPackEventData packEvent;
    Data::BonusButtonEventData bonus;
    Data::ThriftShopEventData thrift;
    Data::AvatarCustomizationData avatars;
};

// The trigger world with what the feature tutorials read besides.
struct FeatureWorld {
    FeatureWorld() { actions->Store(world.game); }
    TriggerWorld world;
    std::shared_ptr<Tutorial::Actions> actions = std::make_shared<Tutorial::Actions>();
    std::shared_ptr<Settings> settings = std::make_shared<Settings>();
    std::shared_ptr<Wallet> wallet = std::make_shared<Wallet>();
    std::shared_ptr<Dialogs> dialogs = std::make_shared<Dialogs>();
    std::shared_ptr<Selection> selection = std::make_shared<Selection>();
    std::shared_ptr<Collections> collections = std::make_shared<Collections>();
    std::shared_ptr<Chains> chains = std::make_shared<Chains>();
    std::shared_ptr<MemoryRecord<Data::CollectionState>> collectionState =
        std::make_shared<MemoryRecord<Data::CollectionState>>();
};

// ---- Free energy: no free refill taken and exactly 0 energy ----

struct EnergyCase {
    int refillsUsed;
    float energy;
    bool starts;
};

class FreeEnergyStart : public ::testing::TestWithParam<EnergyCase> {};

TEST_P(FreeEnergyStart, OnlyAtZeroEnergyBeforeTheFirstFreeRefill) {
    FeatureWorld w;
    const auto c = GetParam();
    w.world.Player().FreeEnergyRefreshesUsed = c.refillsUsed;
    w.wallet->energy = c.energy;
    Tutorial::FreeEnergyTutorial tutorial(w.world.triggers, w.world.find, w.actions, w.world.player, w.wallet);
    EXPECT_EQ(tutorial.IsOutOfEnergy(), c.starts);
    EXPECT_EQ(tutorial.HasUsedFreeEnergy(), c.refillsUsed > 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, FreeEnergyStart,
                         ::testing::Values(EnergyCase{0, 0, true},     // out of energy, no refill yet
                                           EnergyCase{0, 0.5f, true},  // less than one unit is none
                                           EnergyCase{0, 1, false},    // one unit left
                                           EnergyCase{0, 40, false},   // plenty
                                           EnergyCase{1, 0, false}));  // a free refill already taken

// ---- Producer storage: one level before the earliest producer slot ----

struct StorageCase {
    const char* name;
    std::vector<std::optional<int>> slots;  // each chain's storage unlock level (none: no producer)
    int xpLevel;
    bool unlocked;
};

class StorageStart : public ::testing::TestWithParam<StorageCase> {};

TEST_P(StorageStart, OneLevelBeforeTheEarliestSlot) {
    FeatureWorld w;
    const auto c = GetParam();
    int type = 1;
    for (const auto& slot : c.slots) w.chains->Chain(static_cast<TileType>(type++), slot);
    w.world.Player().XpLevel = c.xpLevel;
    Tutorial::ProducerInventoryTutorial tutorial(w.world.triggers, w.world.find, w.actions, w.world.player,
                                                 w.world.views, w.settings, w.dialogs, w.chains);
    EXPECT_EQ(tutorial.StorageUnlocked(), c.unlocked) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StorageStart,
    ::testing::Values(StorageCase{"below the earliest slot", {5, 3}, 1, false},
                      StorageCase{"one level before the earliest", {5, 3}, 2, true},
                      StorageCase{"past it", {5, 3}, 9, true},
                      StorageCase{"a chain without a producer counts for nothing", {std::nullopt, 4}, 2, false},
                      StorageCase{"a slot level of 0 counts for nothing", {0, 4}, 3, true},
                      StorageCase{"no producer with a slot: never", {std::nullopt, 0}, 50, false}));

TEST(ProducerInventoryTutorial, ReadsTheSlotLevelsOfTheLastLevelOfEachChainInFileOrder) {
    FeatureWorld w;
    w.chains->Chain(TileType::ProducerCoffee, 7);
    w.chains->Chain(TileType::Coffee, std::nullopt);
    w.chains->Chain(TileType::ProducerCoffeeTree, 4);
    Tutorial::ProducerInventoryTutorial tutorial(w.world.triggers, w.world.find, w.actions, w.world.player,
                                                 w.world.views, w.settings, w.dialogs, w.chains);
    EXPECT_EQ(tutorial.ProducerSlotUnlockLevels(), (std::vector<int>{7, 4}));
}

// ---- Energy boosts: one level before the setting, a boostable producer selected ----

struct BoostCase {
    const char* name;
    bool upgraded;  // the second boost
    int xpLevel;
    bool rechargeable;
    int energyCost;
    bool unlocked;
    bool boostable;
};

class EnergyBoostStart : public ::testing::TestWithParam<BoostCase> {};

TEST_P(EnergyBoostStart, UnlockedAndBoostableSelected) {
    FeatureWorld w;
    const auto c = GetParam();
    w.world.Player().XpLevel = c.xpLevel;
    Data::TileData producer;
    producer.Producer = Data::ProducerData{};
    producer.Producer->IsRechargable = c.rechargeable;
    producer.Producer->ProducerEnergyCost = c.energyCost;
    w.selection->data = producer;
    std::unique_ptr<Tutorial::EnergyBoostTutorial> tutorial;
    if (c.upgraded)
        tutorial = std::make_unique<Tutorial::EnergyBoost2Tutorial>(
            w.world.triggers, w.world.find, w.actions, w.world.player, w.world.views, w.settings, w.selection);
    else
        tutorial = std::make_unique<Tutorial::EnergyBoostTutorial>(
            w.world.triggers, w.world.find, w.actions, w.world.player, w.world.views, w.settings, w.selection);
    EXPECT_EQ(tutorial->EnergyBoostUnlocked(), c.unlocked) << c.name;
    EXPECT_EQ(tutorial->IsBoostableSelected(), c.boostable) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EnergyBoostStart,
    ::testing::Values(BoostCase{"below level 14", false, 13, true, 1, false, true},
                      BoostCase{"at level 14 (setting 15)", false, 14, true, 1, true, true},
                      BoostCase{"a producer that does not recharge", false, 14, false, 1, true, false},
                      BoostCase{"a producer that costs no energy", false, 14, true, 0, true, false},
                      BoostCase{"upgrade at its default 999: not at 997", true, 997, true, 1, false, true},
                      BoostCase{"upgrade at its default 999: at 998", true, 998, true, 1, true, true}));

TEST(EnergyBoostTutorial, NothingSelectedIsNotBoostable) {
    FeatureWorld w;
    Tutorial::EnergyBoostTutorial tutorial(w.world.triggers, w.world.find, w.actions, w.world.player, w.world.views,
                                           w.settings, w.selection);
    EXPECT_FALSE(tutorial.IsBoostableSelected());
    Data::TileData item;  // an item that is not a producer
    w.selection->data = item;
    EXPECT_FALSE(tutorial.IsBoostableSelected());
}

TEST(EnergyBoostTutorial, TheBoostIsOnAboveItsOwnLevel) {
    FeatureWorld w;
    Tutorial::EnergyBoostTutorial first(w.world.triggers, w.world.find, w.actions, w.world.player, w.world.views,
                                        w.settings, w.selection);
    Tutorial::EnergyBoost2Tutorial second(w.world.triggers, w.world.find, w.actions, w.world.player, w.world.views,
                                          w.settings, w.selection);
    for (int level : {0, 1, 2}) {
        w.world.Player().EnergyBoostLevel = level;
        EXPECT_EQ(first.IsEnergyBoostActive(), level > 0) << level;
        EXPECT_EQ(second.IsEnergyBoostActive(), level > 1) << level;
    }
}

// ---- Collections: a running event instance the player was not introduced to ----

struct CollectionCase {
    const char* name;
    bool introduced;                      // the collections have started an event
    std::optional<std::string> instance;  // the running event instance
    std::optional<std::set<std::string>> seen;
    bool starts;
};

class CollectionsStart : public ::testing::TestWithParam<CollectionCase> {};

TEST_P(CollectionsStart, ANewInstanceOfARunningEvent) {
    FeatureWorld w;
    const auto c = GetParam();
    w.collections->introduced = c.introduced;
    w.collectionState->record.ActiveEventInstance = c.instance;
    w.collectionState->record.IntroducedCollections = c.seen;
    Tutorial::CollectionsTutorial tutorial(w.world.triggers, w.world.find, w.actions, w.collections, w.collectionState);
    EXPECT_EQ(tutorial.IsNewCollectionActive(), c.starts) << c.name;
    EXPECT_TRUE(tutorial.IsRepeatable());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CollectionsStart,
    ::testing::Values(
        CollectionCase{"a new instance", true, "Memories01__1", std::nullopt, true},
        CollectionCase{"the collections have not started their event", false, "Memories01__1", std::nullopt, false},
        CollectionCase{"no running instance", true, std::nullopt, std::set<std::string>{}, false},
        CollectionCase{"already introduced", true, "Memories01__1", std::set<std::string>{"Memories01__1"}, false},
        CollectionCase{"a later instance", true, "Memories01__2", std::set<std::string>{"Memories01__1"}, true}));

// ---- Social feed: social on with friends' orders open, the feed still closed ----

struct SocialCase {
    const char* name;
    bool social;
    bool ordersOpen;
    bool feedOpen;
    bool enabled;
    bool feedEnabled;
};

class SocialStart : public ::testing::TestWithParam<SocialCase> {};

TEST_P(SocialStart, SocialOnAndTheFeedStillClosed) {
    FeatureWorld w;
    const auto c = GetParam();
    w.settings->social = c.social;
    w.world.Orders().IsSocialOrdersAvailable = c.ordersOpen;
    w.world.Orders().IsSocialFeedAvailable = c.feedOpen;
    Tutorial::SocialFeedTutorial tutorial(w.world.triggers, w.world.find, w.actions, w.settings, w.world.orders);
    EXPECT_EQ(tutorial.IsSocialEnabled(), c.enabled) << c.name;
    EXPECT_EQ(tutorial.IsFeedEnabled(), c.feedEnabled) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, SocialStart,
                         ::testing::Values(SocialCase{"friends' orders open", true, true, false, true, false},
                                           SocialCase{"the feed open too", true, true, true, true, true},
                                           SocialCase{"social switched off", false, true, true, false, false},
                                           SocialCase{"nothing open yet", true, false, false, false, false}));

}  // namespace
