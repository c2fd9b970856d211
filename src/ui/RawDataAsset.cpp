#include "ui/RawDataAsset.h"

#include <string>

#include "ui/framework/AssetTypeRegistry.h"

namespace Pebblefen {

std::shared_ptr<AdventureConfig> ReadAdventureConfig(const Engine::Value& doc) {
    if (!doc.IsMap()) doc.Fail({}, "expected an AdventureConfig mapping");
    const std::string current = doc.At("CurrentVariant").Text("CurrentVariant");
    const Engine::Value& variants = doc.At("Variants");
    if (!variants.IsMap()) variants.Fail("Variants", "expected a mapping of variant name to island list");
    if (!variants.Has(current)) doc.At("CurrentVariant").Fail("CurrentVariant", "'" + current + "' is not one of Variants");
    return ReadRawDataAsset<AdventureConfig>(doc);
}

PF_DATA_ASSET(AdventureConfig, "AdventureConfig", ReadAdventureConfig);
PF_DATA_ASSET(StoryDataLoader, "StoryDataLoader", ReadRawDataAsset<StoryDataLoader>);
PF_DATA_ASSET(DecorationCatalog, "DecorationCatalog", ReadRawDataAsset<DecorationCatalog>);
PF_DATA_ASSET(AdMobConfig, "AdMobConfig", ReadRawDataAsset<AdMobConfig>);
PF_DATA_ASSET(CatalogData, "CatalogData", ReadRawDataAsset<CatalogData>);
PF_DATA_ASSET(UserPromptSettings, "UserPromptSettings", ReadRawDataAsset<UserPromptSettings>);
PF_DATA_ASSET(SocialAvatarData, "SocialAvatarData", ReadRawDataAsset<SocialAvatarData>);

}  // namespace Pebblefen
