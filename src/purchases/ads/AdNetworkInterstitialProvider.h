#pragma once
// The ad network's interstitials: nothing starts and nothing shows.
#include "platform/di/Deps.h"
#include "purchases/ads/IInterstitialAdProvider.h"

namespace Pebblefen::Purchases {

class AdNetworkInterstitialProvider final : public IInterstitialAdProvider {
public:
    using Interfaces = Di::Interfaces<IInterstitialAdProvider>;
    using Deps = Di::Deps<>;
    void Init() override {}
};

}  // namespace Pebblefen::Purchases
