/*
 * Turns parsed data documents into the preloaded assets and registers a reader for each kind.
 * AdMobConfig has a reader that checks its fields and throws a DataError at the first bad one, so
 * no half-read config is returned; the other kinds keep their tree unchecked.
 */
#include "ui/RawDataAsset.h"

#include "framework/ui/AssetTypeRegistry.h"

namespace Pebblefen::Ui {

namespace {

// A required key: present and not empty. The error names the field, never a value.
std::string RequiredKey(const Engine::Value& doc, const char* field) {
    // An absent key has no place of its own in the file, so its error points at the whole
    // document; a bad value's error points at the value.
    const auto* v = doc.Find(field);
    if (!v) throw Engine::DataError(doc.Mark(), field, "missing (the ad network's application id)");
    if (!v->IsScalar() || v->Text(field).empty())
        throw Engine::DataError(v->Mark(), field, "expected a non-empty text");
    return v->Text(field);
}

std::vector<AdMobConfig::AdPlacementEntry> ReadPlacements(const Engine::Value& doc, const char* field) {
    std::vector<AdMobConfig::AdPlacementEntry> out;
    const auto* list = doc.Find(field);
    // A missing or null list means no placements, while any other value that is not a list is an
    // error. One bad item fails the whole read.
    if (!list || list->IsNull()) return out;
    if (!list->IsList()) throw Engine::DataError(list->Mark(), field, "expected a list of placements");
    for (const auto& item : list->Items()) {
        if (!item.IsMap()) throw Engine::DataError(item.Mark(), field, "expected a placement map");
        AdMobConfig::AdPlacementEntry entry;
        entry.PlacementName = item.At("PlacementName").Text("PlacementName");
        entry.PlacementId = item.GetString("PlacementId");
        entry.DebugId = item.GetString("DebugId");
        out.push_back(std::move(entry));
    }
    return out;
}

}  // namespace

std::shared_ptr<AdMobConfig> AdMobConfig::Read(const Engine::Value& doc) {
    if (!doc.IsMap()) throw Engine::DataError(doc.Mark(), "AdMobConfig", "expected a map");
    auto out = std::make_shared<AdMobConfig>();
    out->AndroidAppId = RequiredKey(doc, "AndroidAppId");
    out->IosAppId = RequiredKey(doc, "IosAppId");
    if (const auto* ids = doc.Find("TestDeviceIds"); ids && !ids->IsNull()) {
        if (!ids->IsList()) throw Engine::DataError(ids->Mark(), "TestDeviceIds", "expected a list of texts");
        for (const auto& id : ids->Items()) out->TestDeviceIds.push_back(id.Text("TestDeviceIds"));
    }
    out->AndroidPlacements = ReadPlacements(doc, "AndroidPlacements");
    out->IosPlacements = ReadPlacements(doc, "IosPlacements");
    // An absent key keeps the default from the struct, false here and 100 for the height below. A
    // null value is not skipped as it is for the lists: it goes on to AsBool or AsFloat.
    if (const auto* ask = doc.Find("AskAdMobForBannerHeight"))
        out->AskAdMobForBannerHeight = ask->AsBool("AskAdMobForBannerHeight");
    if (const auto* height = doc.Find("DefaultBannerHeight"))
        out->DefaultBannerHeight = height->AsFloat("DefaultBannerHeight");
    return out;
}

PF_DATA_ASSET(StoryDataLoader, "StoryDataLoader", ReadRawDataAsset<StoryDataLoader>);
PF_DATA_ASSET(AdMobConfig, "AdMobConfig", AdMobConfig::Read);
PF_DATA_ASSET(CatalogData, "CatalogData", ReadRawDataAsset<CatalogData>);
PF_DATA_ASSET(SocialAvatarData, "SocialAvatarData", ReadRawDataAsset<SocialAvatarData>);

}  // namespace Pebblefen::Ui
