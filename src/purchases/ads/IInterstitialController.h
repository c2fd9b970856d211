#pragma once
// The controller that would decide when an interstitial ad plays; nothing requests it.
namespace Pebblefen::Purchases {

class IInterstitialController {
public:
    virtual ~IInterstitialController() = default;
};

}  // namespace Pebblefen::Purchases
