#pragma once
// The ad network's settings, from the content's "Data/Ads/AdSettings.yaml": the SDK key and, per
// platform ("Android", "IPhonePlayer"), the ad unit id of each placement. They are keys: they
// live in that file only, and nothing logs them.
//
//   SdkKey: "..."                    # 86 letters, digits, '-' or '_'
//   Placements:
//     Android: {MoreEnergy: 1a2b3c4d5e6f7081, StoreItem: ...}
#include <map>
#include <string>

namespace Engine {
class Value;
}

namespace Pebblefen::Purchases {

struct AdSettings {
    static constexpr const char* Address = "Data/Ads/AdSettings.yaml";
    std::string SdkKey;
    std::string Platform = "Android";  // the running platform's table
    std::map<std::string, std::map<std::string, std::string>> Placements;

    // Throws Engine::DataError naming the field (never its value) for a missing key or table,
    // or a malformed document.
    static AdSettings Read(const Engine::Value& tree);
};

}  // namespace Pebblefen::Purchases
