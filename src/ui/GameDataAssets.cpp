// The game's definition records that are preloaded as data assets: the game data asset, the
// two atlas mappings, the catalogs and sets the boot preloads beside them, and the variants of
// the definition assets that features read from their source trees. They are read with the definition readers; keys that name no member are
// logged as warnings. (References into other definition files are checked by the definition
// loader, which reads these files again with everything else, taking the trees parsed here.)
#include <filesystem>
#include <memory>
#include <string>

#include "data/AdventureConfig.h"
#include "data/DefinitionReaders.h"
#include "framework/ui/AssetTypeRegistry.h"
#include "platform/base/Log.h"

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

// A definition asset whose owning feature reads it from its source tree; its name is the
// file's, which the catalog also uses as its address.
template <class T>
std::shared_ptr<T> ReadLinkedDefinitionAsset(const Engine::Value& doc) {
    auto out = std::make_shared<T>();
    ReadLinkedAsset(doc, std::filesystem::path(doc.Mark().file).stem().string(), *out);
    return out;
}

// Named by its file, which the catalog also uses as its address.
std::shared_ptr<DynamicOrderData> ReadDynamicOrderData(const Engine::Value& doc) {
    auto out = ReadDefinitionAsset<DynamicOrderData>(doc);
    out->CachedName = std::filesystem::path(doc.Mark().file).stem().string();
    return out;
}

}  // namespace

PF_DATA_ASSET(GameData, "GameData", ReadDefinitionAsset<GameData>);
// Preloaded under the address "ChapterConfig".
PF_DATA_ASSET(AdventureConfig, "AdventureConfig", ReadAdventureConfig);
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
PF_DATA_ASSET(OfferCatalog, "OfferCatalog", ReadLinkedDefinitionAsset<OfferCatalog>);
PF_DATA_ASSET(RollingOfferCatalog, "RollingOfferCatalog", ReadLinkedDefinitionAsset<RollingOfferCatalog>);
PF_DATA_ASSET(ChoiceOfferCatalog, "ChoiceOfferCatalog", ReadLinkedDefinitionAsset<ChoiceOfferCatalog>);
PF_DATA_ASSET(GuaranteedShardOfferCatalog, "GuaranteedShardOfferCatalog",
              ReadLinkedDefinitionAsset<GuaranteedShardOfferCatalog>);
PF_DATA_ASSET(TipJarData, "TipJarData", ReadLinkedDefinitionAsset<TipJarData>);
PF_DATA_ASSET(DuelEventData, "DuelEventData", ReadLinkedDefinitionAsset<DuelEventData>);
PF_DATA_ASSET(CardPackEventData, "CardPackEventData", ReadLinkedDefinitionAsset<CardPackEventData>);

PF_DATA_ASSET(TaskRequirementOverrideData, "TaskRequirementOverrideData",
              ReadDefinitionAsset<TaskRequirementOverrideData>);
PF_DATA_ASSET(DynamicOrderData, "DynamicOrderData", ReadDynamicOrderData);
PF_DATA_ASSET(CommunityEventData, "CommunityEventData", ReadDefinitionAsset<CommunityEventData>);
PF_DATA_ASSET(PvpCommunityEventData, "PvpCommunityEventData", ReadDefinitionAsset<PvpCommunityEventData>);
PF_DATA_ASSET(BonusButtonEventData, "BonusButtonEventData", ReadDefinitionAsset<BonusButtonEventData>);
PF_DATA_ASSET(CosmeticProgressionEventData, "CosmeticProgressionEventData",
              ReadDefinitionAsset<CosmeticProgressionEventData>);
PF_DATA_ASSET(GrandOpeningScheduleData, "GrandOpeningScheduleData", ReadDefinitionAsset<GrandOpeningScheduleData>);
PF_DATA_ASSET(ThriftShopEventData, "ThriftShopEventData", ReadDefinitionAsset<ThriftShopEventData>);
PF_DATA_ASSET(EndgameEventData, "EndgameEventData", ReadDefinitionAsset<EndgameEventData>);
PF_DATA_ASSET(EventDataBase, "EventDataBase", ReadLinkedDefinitionAsset<EventDataBase>);

}  // namespace Pebblefen
