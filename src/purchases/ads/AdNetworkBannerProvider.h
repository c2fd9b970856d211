#pragma once
// The ad network's banners: none starts, none shows, and a banner takes no height.
#include "platform/di/Deps.h"
#include "purchases/ads/IBannerAdProvider.h"

namespace Pebblefen::Purchases {

class AdNetworkBannerProvider final : public IBannerAdProvider {
public:
    using Interfaces = Di::Interfaces<IBannerAdProvider>;
    using Deps = Di::Deps<>;
    float BannerHeight() const override { return 0; }
    void Init() override {}
    void RemoveBannerAd() override {}
};

}  // namespace Pebblefen::Purchases
