#pragma once
// One condition an interstitial ad would have to meet (IntervalElapsed, NoMtxPurchased). The game
// shows no interstitials: nothing asks a condition anything.
namespace Pebblefen::Purchases {

class IInterstitialCondition {
public:
    virtual ~IInterstitialCondition() = default;
};

}  // namespace Pebblefen::Purchases
