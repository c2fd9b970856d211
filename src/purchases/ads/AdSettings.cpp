#include "purchases/ads/AdSettings.h"

#include "platform/base/Value.h"

namespace Pebblefen::Purchases {

AdSettings AdSettings::Read(const Engine::Value& tree) {
    AdSettings out;
    // Both are required: the key and the ad units come from this file only. Errors name the
    // field, never a value.
    const auto* key = tree.IsMap() ? tree.Find("SdkKey") : nullptr;
    if (!key) throw Engine::DataError(tree.Mark(), "SdkKey", "missing (the ad network's SDK key)");
    out.SdkKey = key->Text("SdkKey");
    if (out.SdkKey.empty()) throw Engine::DataError(key->Mark(), "SdkKey", "empty");
    const auto* platforms = tree.Find("Placements");
    if (!platforms) throw Engine::DataError(tree.Mark(), "Placements", "missing (the ad units per platform)");
    if (!platforms->IsMap()) throw Engine::DataError(platforms->Mark(), "Placements", "expected a map of platforms");
    for (const auto& [platform, table] : platforms->Entries()) {
        if (!table.IsMap()) throw Engine::DataError(table.Mark(), "Placements." + platform, "expected a map");
        auto& units = out.Placements[platform];
        for (const auto& [placement, unit] : table.Entries()) units[placement] = unit.Text(placement);
    }
    return out;
}

}  // namespace Pebblefen::Purchases
