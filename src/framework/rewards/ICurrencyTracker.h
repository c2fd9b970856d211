#pragma once
// The wallet as the framework's store code sees it: it spends and reads gems and coins through
// this, and shows their icons. The game's wallet implements it.
//
//   if (wallet.GetBalance("Gems") >= cost) wallet.ModifyGems(-cost, "BundleOffer", "None");
#include <string>
#include <string_view>

namespace Pebblefen::Framework::Rewards {

class ICurrencyTracker {
public:
    virtual ~ICurrencyTracker() = default;

    virtual void ModifyGems(int amount, std::string_view reason, std::string_view transactionId) = 0;
    // Coins.
    virtual void ModifyBalance(float amount, std::string_view reason, std::string_view transactionId) = 0;
    // The balance of the currency of that name; throws std::invalid_argument for a name that is
    // no currency, and for "None".
    virtual float GetBalance(std::string_view currencyName) = 0;
    // The sprite name of the "Coins" or "Gems" icon; throws std::invalid_argument for any other.
    virtual std::string GetIcon(std::string_view currencyName) = 0;
};

}  // namespace Pebblefen::Framework::Rewards
