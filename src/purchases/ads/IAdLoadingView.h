#pragma once
// The loading overlay of the ads as the interstitial shell holds it (AdLoadingView serves it).
namespace Pebblefen::Purchases {

class IAdLoadingView {
public:
    virtual ~IAdLoadingView() = default;
};

}  // namespace Pebblefen::Purchases
