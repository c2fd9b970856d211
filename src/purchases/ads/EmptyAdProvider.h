#pragma once
// Development substitute of the ad network's start (not bound in the game): starts nothing and
// knows no placement.
#include "purchases/ads/IAdProvider.h"

namespace Pebblefen::Purchases {

class EmptyAdProvider final : public IAdProvider {
public:
    void Init() override {}
    void InitBanners() override {}
    std::string GetPlacementId(const std::string&) const override { return {}; }
    std::string GetPlacementName(const std::string&) const override { return {}; }
    std::vector<std::string> GetPlacements() const override { return {}; }
};

}  // namespace Pebblefen::Purchases
