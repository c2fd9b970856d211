#pragma once
// Data assets that are preloaded at boot before any feature reads them: each keeps its file's
// data tree as written, so the asset is there (and its file known to parse) from the first
// release on, and the feature that comes to read it can turn the tree into its own record.
//
// Every kind is its own type, since the asset registry tells kinds apart by C++ type:
//
//   registry.GetAsset<AdMobConfig>("AdMobConfig")->Data.At("Placements")
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Value.h"

namespace Pebblefen::Ui {

struct RawDataAsset {
    Engine::Value Data;
};

// Reads any document as it is.
template <class T>
std::shared_ptr<T> ReadRawDataAsset(const Engine::Value& doc) {
    auto out = std::make_shared<T>();
    out->Data = doc;
    return out;
}

// "StoryDataLoader" as preloaded (the definition loader reads the same file into its own record).
struct StoryDataLoader : RawDataAsset {};
// "AdMobConfig": the settings of an earlier ad network the game no longer shows ads from; nothing
// reads its fields. Its application ids are keys: they come from the file only ("AndroidAppId"
// and "IosAppId" are required, a file without one fails its load naming the field), and nothing
// logs them.
//
//   AndroidAppId: "..."              IosAppId: "..."
//   TestDeviceIds: ["..."]           AskAdMobForBannerHeight: false    DefaultBannerHeight: 100
//   AndroidPlacements: [{PlacementName: MoreEnergy, PlacementId: "...", DebugId: "..."}]
//   IosPlacements: [...]
struct AdMobConfig {
    static constexpr const char* Address = "AdMobConfig";
    struct AdPlacementEntry {
        std::string PlacementName;
        std::string PlacementId;
        std::string DebugId;
    };
    std::vector<std::string> TestDeviceIds;
    std::string AndroidAppId;
    std::string IosAppId;
    std::vector<AdPlacementEntry> AndroidPlacements;
    std::vector<AdPlacementEntry> IosPlacements;
    bool AskAdMobForBannerHeight = false;
    float DefaultBannerHeight = 100;

    // Throws Engine::DataError naming the field (never its value) for a missing application id
    // or a field of the wrong shape.
    static std::shared_ptr<AdMobConfig> Read(const Engine::Value& doc);
};
// "Data/IAP/CatalogData": the in-app purchase products.
struct CatalogData : RawDataAsset {};
struct SocialAvatarData : RawDataAsset {};

}  // namespace Pebblefen::Ui
