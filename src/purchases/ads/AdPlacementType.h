#pragma once
// A named ad placement: two placements are the same when their names are. The game requests
// five ("MoreEnergy", "StoreItem", "RefreshShop", "BubblePop", "ProducerRush"); the rest name
// the ad kinds and placements nothing asks for.
#include <functional>
#include <string>
#include <string_view>

namespace Pebblefen::Purchases {

class AdPlacementType {
public:
    AdPlacementType() = default;
    explicit AdPlacementType(std::string name) : Name(std::move(name)) {}

    static AdPlacementType FromString(std::string_view name) { return AdPlacementType(std::string(name)); }
    const std::string& ToString() const { return Name; }
    bool operator==(const AdPlacementType& other) const { return Name == other.Name; }

    static const AdPlacementType None;
    static const AdPlacementType All;
    static const AdPlacementType DefaultRewarded;
    static const AdPlacementType DefaultInterstitial;
    static const AdPlacementType DefaultBanner;

    std::string Name = "None";
};

// The game's own placements besides the ones features request by name; no feature requests
// these two and no ad unit serves them.
struct PebblefenAdPlacementType {
    static const AdPlacementType DoubleOfflineCurrency;
    static const AdPlacementType SkyMerchant;
};

}  // namespace Pebblefen::Purchases

template <>
struct std::hash<Pebblefen::Purchases::AdPlacementType> {
    std::size_t operator()(const Pebblefen::Purchases::AdPlacementType& p) const noexcept {
        return std::hash<std::string>{}(p.Name);
    }
};
