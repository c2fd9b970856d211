// The game's definition records that are preloaded as data assets: the game data asset, the
// two atlas mappings, and the catalogs and sets the boot preloads beside them. They are read with the definition readers; keys that name no member are
// logged as warnings. (References into other definition files are checked by the definition
// loader, which reads these files again with everything else.)
#include <memory>
#include <string>

#include "data/DefinitionReaders.h"
#include "platform/base/Log.h"
#include "ui/framework/AssetTypeRegistry.h"

namespace Pebblefen {

namespace {

template <class T>
std::shared_ptr<T> ReadDefinitionAsset(const Engine::Value& doc) {
    auto out = std::make_shared<T>();
    LoadContext context;
    ReadValue(doc, {}, *out, context);
    for (const auto& warning : context.Warnings()) Engine::Log::Warning(warning);
    return out;
}

}  // namespace

PF_DATA_ASSET(GameData, "GameData", ReadDefinitionAsset<GameData>);
PF_DATA_ASSET(AtlasMappingData, "AtlasMappingData", ReadDefinitionAsset<AtlasMappingData>);
PF_DATA_ASSET(CustomizationLayerData, "CustomizationLayerData", ReadDefinitionAsset<CustomizationLayerData>);
PF_DATA_ASSET(WelcomeBackGiftCatalog, "WelcomeBackGiftCatalog", ReadDefinitionAsset<WelcomeBackGiftCatalog>);
PF_DATA_ASSET(TestIslandConfig, "TestIslandConfig", ReadDefinitionAsset<TestIslandConfig>);
PF_DATA_ASSET(CurrencyPackCatalog, "CurrencyPackCatalog", ReadDefinitionAsset<CurrencyPackCatalog>);
PF_DATA_ASSET(AchievementSet, "AchievementSet", ReadDefinitionAsset<AchievementSet>);
PF_DATA_ASSET(CostumeData, "CostumeData", ReadDefinitionAsset<CostumeData>);
PF_DATA_ASSET(CurrencyData, "CurrencyData", ReadDefinitionAsset<CurrencyData>);
PF_DATA_ASSET(CosmeticsData, "CosmeticsData", ReadDefinitionAsset<CosmeticsData>);
PF_DATA_ASSET(StickerBookData, "StickerBookData", ReadDefinitionAsset<StickerBookData>);

}  // namespace Pebblefen
