#include "purchases/ads/AdSettings.h"

#include <stdexcept>

#include "platform/base/Value.h"

namespace Pebblefen::Purchases {

AdSettings AdSettings::Read(const Engine::Value& tree) {
    AdSettings out;
    if (tree.Has("SdkKey")) out.SdkKey = tree.At("SdkKey").Text("SdkKey");
    if (!tree.Has("Placements")) return out;
    const auto& platforms = tree.At("Placements");
    if (!platforms.IsMap()) throw std::runtime_error(std::string(Address) + ": Placements is not a map");
    for (const auto& [platform, table] : platforms.Entries()) {
        if (!table.IsMap())
            throw std::runtime_error(std::string(Address) + ": Placements." + platform + " is not a map");
        auto& units = out.Placements[platform];
        for (const auto& [placement, unit] : table.Entries()) units[placement] = unit.Text(placement);
    }
    return out;
}

}  // namespace Pebblefen::Purchases
