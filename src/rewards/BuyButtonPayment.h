#pragma once
// The coin and gem payments both buy buttons make: coins are taken from the wallet when they
// cover the price (too few: the gem shop opens and nothing is taken); gems go through the gem
// payment, which opens the gem shop when they fall short. The coins and what the success action
// saves at once (the shop's stock and the bought item) are one save commit.
#include <functional>
#include <string>

namespace Di {
class SignalBus;
}

namespace Pebblefen::Framework::Data {
class ISaveCommits;
}

namespace Pebblefen::Rewards {

class CurrencyTracker;
class IShops;

namespace BuyButtonPayment {

// True when the coins were taken (and `onSuccess` ran).
bool PayCoins(CurrencyTracker& wallet, IShops* shops, Framework::Data::ISaveCommits* commits, float amount,
              const std::string& reason, const std::function<void()>& onSuccess);
void PayGems(Di::SignalBus& signals, float amount, const std::string& reason, std::function<void()> onSuccess);

}  // namespace BuyButtonPayment
}  // namespace Pebblefen::Rewards
