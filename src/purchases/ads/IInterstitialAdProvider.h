#pragma once
// Interstitial ads: a seam the game keeps without showing any.
namespace Pebblefen::Purchases {

class IInterstitialAdProvider {
public:
    virtual ~IInterstitialAdProvider() = default;
    virtual void Init() = 0;
};

}  // namespace Pebblefen::Purchases
