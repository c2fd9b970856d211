#pragma once
// The coin and gem payments both buy buttons make: coins are taken from the wallet when they
// cover the price (too few: the gem shop opens and nothing is taken); gems go through the gem
// payment, which opens the gem shop when they fall short.
#include <functional>
#include <string>

namespace Di {
class SignalBus;
}

namespace Pebblefen::Rewards {

class CurrencyTracker;
class IShops;

namespace BuyButtonPayment {

// True when the coins were taken (and `onSuccess` ran).
bool PayCoins(CurrencyTracker& wallet, IShops* shops, float amount, const std::string& reason,
              const std::function<void()>& onSuccess);
void PayGems(Di::SignalBus& signals, float amount, const std::string& reason, std::function<void()> onSuccess);

}  // namespace BuyButtonPayment
}  // namespace Pebblefen::Rewards
