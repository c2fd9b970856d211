/*
 * Builds one fixed table of preloads and hands it out by reference. The table is made the first
 * time the function is called and lives until the program ends, so a caller may keep the reference
 * and walk the rows again without a copy. Rows come out in the order written here, which puts the
 * text tables after the assets and the variants. Nothing is loaded here; that is left to the code
 * that reads the table.
 */
#include "startup/BootPreloadList.h"

namespace Pebblefen::Startup {

const std::vector<BootPreload>& BootPreloadList() {
    // Each row fills a BootPreload by position: a name, a flag and a type name, so reordering that
    // struct's fields would mean changing every row. The two strings often differ, as
    // ChapterConfig and AdventureConfig do, and rows may share a type name, as Dialog and
    // UIStrings share TextAsset. Both are string literals, so a misspelt one still compiles. The
    // language runs this initialisation once, even when threads race for the first call.
    static const std::vector<BootPreload> list = {
        // The content variants, the atlases and fonts, the game data and the data assets the
        // global level binds, the templates copied early, the definition assets and variants of
        // features still to be written.
        {"AssetVariantConfig", false, "AssetVariantConfig"},
        {"Atlas", true, "SpriteAtlas"},
        {"Font", true, "Font"},
        {"ChapterConfig", false, "AdventureConfig"},
        {"GameData", false, "GameData"},
        {"CustomizationLayerData", false, "CustomizationLayerData"},
        {"MergeTilesAtlasMapping", false, "AtlasMappingData"},
        {"SocialPortraitLarge", false, "Template"},
        {"Prefabs/AudioClips", false, "Template"},
        {"StoryDataLoader", false, "StoryDataLoader"},
        {"DecorationCatalog", false, "DecorationCatalog"},
        {"WelcomeBackGiftCatalog", false, "WelcomeBackGiftCatalog"},
        {"AdMobConfig", false, "AdMobConfig"},
        {"TestIslandConfig", false, "TestIslandConfig"},
        {"Data/IAP/CatalogData", false, "CatalogData"},
        {"CurrencyPackCatalog", false, "CurrencyPackCatalog"},
        {"AchievementSet", false, "AchievementSet"},
        {"RatingUserPromptSettings", false, "UserPromptSettings"},
        {"CostumeData", false, "CostumeData"},
        {"CurrencyData", false, "CurrencyData"},
        {"CosmeticsData", false, "CosmeticsData"},
        {"SocialAvatarData", false, "SocialAvatarData"},
        {"AvatarCustomization", false, "TextAsset"},
        {"UsernameConfig", false, "TextAsset"},
        {"CardPackConfig", false, "TextAsset"},
        {"StickerBookData", false, "StickerBookData"},
        {"CommonUIElements", false, "CommonUIElements"},
        {"PreloadPrefab", true, "Template"},
        {"Dialog", true, "TextAsset"},
        {"ShopConfigVariants", true, "TextAsset"},
        {"TileConfigVariants", true, "TextAsset"},
        {"TaskRequirementVariants", true, "TaskRequirementOverrideData"},
        {"DynamicOrderVariants", true, "DynamicOrderData"},
        {"OfferCatalogVariants", true, "OfferCatalog"},
        {"TipJarVariants", true, "TipJarData"},
        {"CommunityEventVariants", true, "CommunityEventData"},
        {"PvpCommunityEventVariants", true, "PvpCommunityEventData"},
        {"CardPackEventDataVariants", true, "CardPackEventData"},
        {"BonusButtonEventVariants", true, "BonusButtonEventData"},
        {"CosmeticProgressionEventVariants", true, "CosmeticProgressionEventData"},
        {"GrandOpeningScheduleData", true, "GrandOpeningScheduleData"},
        {"ThriftShopEventVariants", true, "ThriftShopEventData"},
        {"DuelEventVariants", true, "DuelEventData"},
        {"EndgameEventVariants", true, "EndgameEventData"},
        {"AchievementEventVariants", true, "EventDataBase"},
        {"RollingOfferCatalogVariant", true, "RollingOfferCatalog"},
        {"ChoiceOfferCatalogVariant", true, "ChoiceOfferCatalog"},
        {"GuaranteedShardOfferCatalogVariant", true, "GuaranteedShardOfferCatalog"},
        // The text tables.
        {"UIStrings", true, "TextAsset"},
        {"TileStrings", true, "TextAsset"},
        {"TaskStrings", true, "TextAsset"},
        {"CosmeticStrings", true, "TextAsset"},
    };
    return list;
}

}  // namespace Pebblefen::Startup
