#pragma once
// Development substitute of the interstitials (not bound in the game): does nothing.
#include "purchases/ads/IInterstitialAdProvider.h"

namespace Pebblefen::Purchases {

class EditorInterstitialAdProvider final : public IInterstitialAdProvider {
public:
    void Init() override {}
};

}  // namespace Pebblefen::Purchases
