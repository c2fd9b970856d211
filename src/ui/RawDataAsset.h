#pragma once
// Data assets that are preloaded at boot before any feature reads them: each keeps its file's
// data tree as written, so the asset is there (and its file known to parse) from the first
// release on, and the feature that comes to read it can turn the tree into its own record.
//
// Every kind is its own type, since the asset registry tells kinds apart by C++ type:
//
//   registry.GetAsset<AdMobConfig>("AdMobConfig")->Data.At("Placements")
#include <memory>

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
struct AdMobConfig : RawDataAsset {};
// "Data/IAP/CatalogData": the in-app purchase products.
struct CatalogData : RawDataAsset {};
struct SocialAvatarData : RawDataAsset {};

}  // namespace Pebblefen::Ui
