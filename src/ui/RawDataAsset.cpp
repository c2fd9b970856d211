#include "ui/RawDataAsset.h"

#include "framework/ui/AssetTypeRegistry.h"

namespace Pebblefen::Ui {

PF_DATA_ASSET(StoryDataLoader, "StoryDataLoader", ReadRawDataAsset<StoryDataLoader>);
PF_DATA_ASSET(AdMobConfig, "AdMobConfig", ReadRawDataAsset<AdMobConfig>);
PF_DATA_ASSET(CatalogData, "CatalogData", ReadRawDataAsset<CatalogData>);
PF_DATA_ASSET(SocialAvatarData, "SocialAvatarData", ReadRawDataAsset<SocialAvatarData>);

}  // namespace Pebblefen::Ui
