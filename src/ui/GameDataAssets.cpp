// The game's definition records that are preloaded as data assets: the game data asset, the
// two atlas mappings, the catalogs and sets the boot preloads beside them, and the variants of
// the definition assets that features read from their source trees. They are read with the definition readers; keys that name no member are
// logged as warnings. (References into other definition files are checked by the definition
// loader, which reads these files again with everything else, taking the trees parsed here.)
#include <filesystem>
#include <memory>
#include <string>

#include "data/AdventureConfig.h"
#include "data/DecorationCatalog.h"
#include "data/DefinitionReaders.h"
#include "data/offers/OfferData.h"
#include "data/offers/OfferFamilyData.h"
#include "data/offers/OfferReaders.h"
#include "framework/ui/AssetTypeRegistry.h"
#include "platform/base/Log.h"

namespace Pebblefen::Ui {

namespace {

template <class T>
std::shared_ptr<T> ReadDefinitionAsset(const Engine::Value& doc) {
    auto out = std::make_shared<T>();
    Data::LoadContext context;
    ReadValue(doc, {}, *out, context);
    for (const auto& warning : context.Warnings()) Engine::Log::Warning(warning);
    return out;
}

// A definition asset whose owning feature reads it from its source tree; its name is the
// file's, which the catalog also uses as its address.
template <class T>
std::shared_ptr<T> ReadLinkedDefinitionAsset(const Engine::Value& doc) {
    auto out = std::make_shared<T>();
    ReadLinkedAsset(doc, std::filesystem::path(doc.Mark().File()).stem().string(), *out);
    return out;
}

// A linked definition asset whose members are typed too.
template <class T>
std::shared_ptr<T> ReadTypedLinkedDefinitionAsset(const Engine::Value& doc) {
    auto out = ReadDefinitionAsset<T>(doc);
    ReadLinkedAsset(doc, std::filesystem::path(doc.Mark().File()).stem().string(), *out);
    return out;
}

// Named by its file, which the catalog also uses as its address.
std::shared_ptr<Data::DynamicOrderData> ReadDynamicOrderData(const Engine::Value& doc) {
    auto out = ReadDefinitionAsset<Data::DynamicOrderData>(doc);
    out->CachedName = std::filesystem::path(doc.Mark().File()).stem().string();
    return out;
}

// An offer catalog, named by its file.
template <class T>
std::shared_ptr<T> ReadOfferCatalog(const Engine::Value& doc) {
    auto out = ReadDefinitionAsset<T>(doc);
    out->CachedName = std::filesystem::path(doc.Mark().File()).stem().string();
    return out;
}

}  // namespace

PF_DATA_ASSET(Data::GameData, "GameData", ReadDefinitionAsset<Data::GameData>);
// Preloaded under the address "ChapterConfig".
PF_DATA_ASSET(Data::AdventureConfig, "AdventureConfig", Data::ReadAdventureConfig);
PF_DATA_ASSET(Data::DecorationCatalog, "DecorationCatalog", Data::ReadDecorationCatalog);
PF_DATA_ASSET(Data::AtlasMappingData, "AtlasMappingData", ReadDefinitionAsset<Data::AtlasMappingData>);
PF_DATA_ASSET(Data::CustomizationLayerData, "CustomizationLayerData",
              ReadDefinitionAsset<Data::CustomizationLayerData>);
PF_DATA_ASSET(Data::WelcomeBackGiftCatalog, "WelcomeBackGiftCatalog",
              ReadDefinitionAsset<Data::WelcomeBackGiftCatalog>);
PF_DATA_ASSET(Data::TestIslandConfig, "TestIslandConfig", ReadDefinitionAsset<Data::TestIslandConfig>);
PF_DATA_ASSET(Data::CurrencyPackCatalog, "CurrencyPackCatalog", ReadDefinitionAsset<Data::CurrencyPackCatalog>);
PF_DATA_ASSET(Data::AchievementSet, "AchievementSet", ReadDefinitionAsset<Data::AchievementSet>);
PF_DATA_ASSET(Data::CostumeData, "CostumeData", ReadDefinitionAsset<Data::CostumeData>);
PF_DATA_ASSET(Data::CurrencyData, "CurrencyData", ReadDefinitionAsset<Data::CurrencyData>);
PF_DATA_ASSET(Data::CosmeticsData, "CosmeticsData", ReadDefinitionAsset<Data::CosmeticsData>);
PF_DATA_ASSET(Data::StickerBookData, "StickerBookData", ReadDefinitionAsset<Data::StickerBookData>);
PF_DATA_ASSET(Data::OfferCatalog, "OfferCatalog", ReadOfferCatalog<Data::OfferCatalog>);
PF_DATA_ASSET(Data::RollingOfferCatalog, "RollingOfferCatalog", ReadOfferCatalog<Data::RollingOfferCatalog>);
PF_DATA_ASSET(Data::ChoiceOfferCatalog, "ChoiceOfferCatalog", ReadOfferCatalog<Data::ChoiceOfferCatalog>);
PF_DATA_ASSET(Data::GuaranteedShardOfferCatalog, "GuaranteedShardOfferCatalog",
              ReadOfferCatalog<Data::GuaranteedShardOfferCatalog>);
PF_DATA_ASSET(Data::TipJarData, "TipJarData", ReadLinkedDefinitionAsset<Data::TipJarData>);
PF_DATA_ASSET(Data::DuelEventData, "DuelEventData", ReadTypedLinkedDefinitionAsset<Data::DuelEventData>);
PF_DATA_ASSET(Data::CardPackEventData, "CardPackEventData", ReadLinkedDefinitionAsset<Data::CardPackEventData>);

PF_DATA_ASSET(Data::TaskRequirementOverrideData, "TaskRequirementOverrideData",
              ReadDefinitionAsset<Data::TaskRequirementOverrideData>);
PF_DATA_ASSET(Data::DynamicOrderData, "DynamicOrderData", ReadDynamicOrderData);
PF_DATA_ASSET(Data::CommunityEventData, "CommunityEventData", ReadDefinitionAsset<Data::CommunityEventData>);
PF_DATA_ASSET(Data::PvpCommunityEventData, "PvpCommunityEventData", ReadDefinitionAsset<Data::PvpCommunityEventData>);
PF_DATA_ASSET(Data::BonusButtonEventData, "BonusButtonEventData", ReadDefinitionAsset<Data::BonusButtonEventData>);
PF_DATA_ASSET(Data::CosmeticProgressionEventData, "CosmeticProgressionEventData",
              ReadDefinitionAsset<Data::CosmeticProgressionEventData>);
PF_DATA_ASSET(Data::GrandOpeningScheduleData, "GrandOpeningScheduleData",
              ReadDefinitionAsset<Data::GrandOpeningScheduleData>);
PF_DATA_ASSET(Data::ThriftShopEventData, "ThriftShopEventData", ReadDefinitionAsset<Data::ThriftShopEventData>);
PF_DATA_ASSET(Data::EndgameEventData, "EndgameEventData", ReadDefinitionAsset<Data::EndgameEventData>);
PF_DATA_ASSET(Data::EventDataBase, "EventDataBase", ReadLinkedDefinitionAsset<Data::EventDataBase>);

}  // namespace Pebblefen::Ui
