// The shipped content against the boot's preload list: every single asset the boot preloads by
// address is in the catalog, reads as its kind, and is registered under its address; the labels
// whose content ships preload too. Any error or warning logged on the way fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AssetTestSupport.h"
#include "data/AdventureConfig.h"
#include "data/GameData.h"
#include "data/LinkedDefinitions.h"
#include "framework/ui/AssetOperation.h"
#include "framework/ui/TemplateAsset.h"
#include "framework/ui/TextAsset.h"
#include "ui/AssetVariantConfig.h"
#include "ui/RawDataAsset.h"

using namespace Pebblefen;
using Framework::Ui::AssetOperation;

namespace {

struct PreloadKey {
    const char* key;
    const char* kind;  // the registered asset kind
};

// The boot's single-asset preloads, in its order.
const std::vector<PreloadKey> kAddresses = {
    {"AssetVariantConfig", "AssetVariantConfig"},
    {"ChapterConfig", "AdventureConfig"},
    {"GameData", "GameData"},
    {"CustomizationLayerData", "CustomizationLayerData"},
    {"MergeTilesAtlasMapping", "AtlasMappingData"},
    {"SocialPortraitLarge", "Template"},
    {"StoryDataLoader", "StoryDataLoader"},
    {"DecorationCatalog", "DecorationCatalog"},
    {"WelcomeBackGiftCatalog", "WelcomeBackGiftCatalog"},
    {"AdMobConfig", "AdMobConfig"},
    {"TestIslandConfig", "TestIslandConfig"},
    {"Data/IAP/CatalogData", "CatalogData"},
    {"CurrencyPackCatalog", "CurrencyPackCatalog"},
    {"AchievementSet", "AchievementSet"},
    {"RatingUserPromptSettings", "UserPromptSettings"},
    {"CostumeData", "CostumeData"},
    {"CurrencyData", "CurrencyData"},
    {"CosmeticsData", "CosmeticsData"},
    {"SocialAvatarData", "SocialAvatarData"},
    {"AvatarCustomization", "TextAsset"},
    {"UsernameConfig", "TextAsset"},
    {"CardPackConfig", "TextAsset"},
    {"StickerBookData", "StickerBookData"},
    {"CommonUIElements", "CommonUIElements"},
};

// The boot's label preloads whose content ships and whose kind has a reader.
const std::vector<PreloadKey> kLabels = {
    {"Atlas", "SpriteAtlas"},
    {"UIStrings", "TextAsset"},
    {"TileStrings", "TextAsset"},
    {"TaskStrings", "TextAsset"},
    {"ShopConfigVariants", "TextAsset"},
    {"TileConfigVariants", "TextAsset"},
    {"DynamicOrderVariants", "DynamicOrderData"},
    {"OfferCatalogVariants", "OfferCatalog"},
    {"TipJarVariants", "TipJarData"},
    {"CardPackEventDataVariants", "CardPackEventData"},
    {"DuelEventVariants", "DuelEventData"},
    {"RollingOfferCatalogVariant", "RollingOfferCatalog"},
    {"ChoiceOfferCatalogVariant", "ChoiceOfferCatalog"},
    {"GuaranteedShardOfferCatalogVariant", "GuaranteedShardOfferCatalog"},
};

class ShippedPreloadTest : public ::testing::Test {
protected:
    // Starts every load of the list as one group, runs the loads and reports what went wrong.
    AssetOperation PreloadAll() {
        std::vector<AssetOperation> ops;
        for (const auto& a : kAddresses) ops.push_back(registry.PreloadAsset(a.key, a.kind));
        for (const auto& l : kLabels) ops.push_back(registry.PreloadAssetLabel(l.key, l.kind));
        auto all = AssetOperation::Group(std::move(ops));
        for (int i = 0; i < 100 && loads.QueuedCount() > 0; ++i) loads.RunLoads();
        return all;
    }

    ServiceTest::LogCapture log;
    Engine::ManualClock clock;
    ServiceTest::TempFolder tmp{"shipped-preload"};
    Engine::AppFiles files{tmp / "data"};
    Engine::ContentSystem content{PF_CONTENT_DIR, files};
    Framework::Ui::AssetLoadQueue loads{content};
    Framework::Ui::AddressableAssetLoader registry{loads, clock};
};

TEST_F(ShippedPreloadTest, EveryPreloadedAddressLoadsAsItsKindWithoutALoggedProblem) {
    auto all = PreloadAll();
    ASSERT_TRUE(all.Succeeded()) << all.ErrorMessage();
    for (const auto& e : log.Entries())
        if (e.level != Engine::LogLevel::Info) ADD_FAILURE() << Engine::ToString(e.level) << ": " << e.message;
    for (const auto& a : kAddresses) {
        ASSERT_TRUE(registry.IsLoaded(a.key)) << a.key;
        EXPECT_EQ(registry.TypeNameOf(a.key), a.kind) << a.key;
    }
    for (const auto& l : kLabels) {
        const auto locations = loads.Locations(l.key, registry.Types().Get(l.kind));
        EXPECT_FALSE(locations.empty()) << "nothing ships under label " << l.key;
        for (const auto& address : locations) EXPECT_TRUE(registry.IsLoaded(address)) << address;
    }
}

TEST_F(ShippedPreloadTest, TheShippedAssetsHoldWhatTheirReadersExpect) {
    ASSERT_TRUE(PreloadAll().Succeeded());
    // The adventure's variant in force, with its three lands.
    auto chapter = registry.GetAsset<Data::AdventureConfig>("ChapterConfig");
    ASSERT_NE(chapter, nullptr);
    EXPECT_EQ(chapter->CurrentVariant, "Cafe");
    EXPECT_EQ(chapter->Islands().size(), 3u);
    // Every address a variant list names is preloaded, as the variant loader requires.
    auto variants = registry.GetAsset<Ui::AssetVariantConfig>("AssetVariantConfig");
    ASSERT_NE(variants, nullptr);
    ASSERT_FALSE(variants->AssetVariants.empty());
    for (const auto& reference : variants->AssetVariants) {
        EXPECT_EQ(reference.VariantPaths.size(), 2u);
        EXPECT_TRUE(registry.IsLoaded(reference.DefaultAssetPath)) << reference.DefaultAssetPath;
        for (const auto& path : reference.VariantPaths) EXPECT_TRUE(registry.IsLoaded(path)) << path;
    }
    EXPECT_NE(registry.GetAsset<Framework::Ui::TemplateAsset>("SocialPortraitLarge"), nullptr);
    EXPECT_FALSE(registry.GetAsset<Framework::Ui::TextAsset>("UsernameConfig")->text.empty());
}

TEST(AdventureConfigReaderTest, RefusesACurrentVariantThatIsNotListed) {
    const auto doc = Engine::ParseYaml("CurrentVariant: Cafe\nVariants:\n  Beach: []\n", "ChapterConfig.yaml");
    try {
        Data::ReadAdventureConfig(doc);
        FAIL() << "read a config whose variant in force is missing";
    } catch (const Engine::DataError& e) {
        EXPECT_NE(std::string(e.what()).find("'Cafe' is not one of Variants"), std::string::npos) << e.what();
    }
}

}  // namespace
