// The game as its subsystems install it: one descriptor per folder in the start-up's table, the
// preload scene's records in the order they are written when the app pauses, and the boot's
// preloads in the order they are issued.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/data/CoreSettings.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/Container.h"
#include "platform/di/SceneContextRunner.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "startup/App.h"
#include "startup/BootPreloadList.h"
#include "startup/Subsystems.h"
#include "support/TempFolder.h"

using testing::ElementsAreArray;

namespace {

TEST(SubsystemTable, EachSubsystemIsAFolderOfTheGameOnce) {
    std::set<std::string> seen;
    for (const auto* subsystem : Pebblefen::Startup::Subsystems()) {
        const std::string name(subsystem->name);
        EXPECT_TRUE(seen.insert(name).second) << name << " is in the table twice";
        EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(PF_CONTENT_DIR) / ".." / "src" / name))
            << name << " is no folder of src/";
    }
    ASSERT_FALSE(seen.empty());
    // The start-up installs itself last, over everything it composes.
    EXPECT_EQ(Pebblefen::Startup::Subsystems().back()->name, "startup");
}

// The preload scene of a fresh run, waiting for the privacy consent.
class PreloadScene : public testing::Test {
protected:
    void SetUp() override {
        Pebblefen::Startup::AppOptions o;
        o.headless = true;
        o.dataDir = (tmp / "data").string();
        o.fixedDt = 1.0 / 60;
        app = std::make_unique<Pebblefen::Startup::App>(o);
        for (int i = 0; i < 3000 && !app->GetRuntime().Scenes().GetSceneByName("Preloader"); ++i) app->Step(1);
        global = app->Contexts().ContainerOf("Preloader");
        ASSERT_NE(global, nullptr);
    }

    TestSupport::TempFolder tmp{"subsystem-table"};
    std::unique_ptr<Pebblefen::Startup::App> app;
    Di::Container* global = nullptr;
};

// The save managers flush in the order they start when the app pauses, within one shared time
// budget: the game's records in their listed order, except that a record a fix of an earlier
// record reads starts before that record (the crafting fixes read the tasks, the player stats'
// fix the board and the collection); then the records the subsystems above the game data bind in
// their records phase (the offers'), the purchase record (made at start, with its fixes), the
// group events' records and their recovery's, the
// running buffs (loaded at once), the attribution record, and last the records bound with their subsystem's services (the tutorial's
// progress).
TEST_F(PreloadScene, TheRecordsStartInTheirListedOrder) {
    std::vector<std::string> records;  // SaveManager<...::PlayerState> -> PlayerState
    for (const auto& name : global->StartOrder()) {
        const auto manager = name.find("SaveManager<");
        if (manager == std::string::npos) continue;
        const auto end = name.rfind('>');
        const auto start = name.rfind("::", end);
        records.push_back(name.substr(start + 2, end - start - 2));
    }
    EXPECT_THAT(records, ElementsAreArray(std::vector<std::string>{
                             "DialogState",
                             "TaskState",
                             "CraftingState",
                             "ResearchState",
                             "OrderState",
                             "PlayerState",
                             "AdventureState",
                             "MergeGridState",
                             "CollectionState",
                             "PlayerStats",
                             "SettingsState",
                             "ItemCacheState",
                             "NotificationState",
                             "DynamicOrderState",
                             "RewardLedgerState",
                             "StickerBookState",
                             "CardPackEventState",
                             "BonusButtonEventState",
                             "DailyChallengeEventState",
                             "OfferSaveData",
                             "StoreState",
                             "PlayerPurchases",
                             "CommunityEventState",
                             "PvpCommunityEventState",
                             "EndgameEventState",
                             "RankedRewardState",
                             "DuelEventState",
                             "BuffState",
                             "AttributionState",
                             "TutorialState",
                         }));
}

// One manager per file: the preload scene's core settings are the app-wide record's, so the two
// never race a write of the same file.
TEST_F(PreloadScene, TheCoreSettingsAreTheAppWideRecords) {
    using CoreSettingsSave = Pebblefen::Framework::Data::ISaveManager<Pebblefen::Framework::Data::CoreSettings>;
    EXPECT_EQ(global->Resolve<CoreSettingsSave>(), app->Contexts().App().Resolve<CoreSettingsSave>());
}

TEST(BootPreloads, AreIssuedInTheirListedOrder) {
    std::vector<std::string> keys;
    for (const auto& preload : Pebblefen::Startup::BootPreloadList()) keys.emplace_back(preload.key);
    EXPECT_THAT(keys, ElementsAreArray(std::vector<std::string>{
                          "AssetVariantConfig",
                          "Atlas",
                          "Font",
                          "ChapterConfig",
                          "GameData",
                          "CustomizationLayerData",
                          "MergeTilesAtlasMapping",
                          "SocialPortraitLarge",
                          "Prefabs/AudioClips",
                          "StoryDataLoader",
                          "DecorationCatalog",
                          "WelcomeBackGiftCatalog",
                          "AdMobConfig",
                          "TestIslandConfig",
                          "Data/IAP/CatalogData",
                          "CurrencyPackCatalog",
                          "AchievementSet",
                          "RatingUserPromptSettings",
                          "CostumeData",
                          "CurrencyData",
                          "CosmeticsData",
                          "SocialAvatarData",
                          "AvatarCustomization",
                          "UsernameConfig",
                          "CardPackConfig",
                          "StickerBookData",
                          "CommonUIElements",
                          "PreloadPrefab",
                          "Dialog",
                          "ShopConfigVariants",
                          "TileConfigVariants",
                          "TaskRequirementVariants",
                          "DynamicOrderVariants",
                          "OfferCatalogVariants",
                          "TipJarVariants",
                          "CommunityEventVariants",
                          "PvpCommunityEventVariants",
                          "CardPackEventDataVariants",
                          "BonusButtonEventVariants",
                          "CosmeticProgressionEventVariants",
                          "GrandOpeningScheduleData",
                          "ThriftShopEventVariants",
                          "DuelEventVariants",
                          "EndgameEventVariants",
                          "AchievementEventVariants",
                          "RollingOfferCatalogVariant",
                          "ChoiceOfferCatalogVariant",
                          "GuaranteedShardOfferCatalogVariant",
                          "UIStrings",
                          "TileStrings",
                          "TaskStrings",
                          "CosmeticStrings",
                      }));
}

}  // namespace
