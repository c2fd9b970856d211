#pragma once
// The amounts the top bar holds back while rewards fly to it, by key: each hold counts until its
// expiry (real seconds since start) and subtracts from the balance shown.
#include <map>
#include <string>

#include "data/CurrencyType.h"

namespace Pebblefen::Hud {

class CurrencyHolds {
public:
    static constexpr double kLifetimeSeconds = 60;
    using Amounts = std::map<Data::CurrencyType, int>;

    // Replaces any hold with the same key. False (nothing held) for an empty key or no amounts.
    bool Hold(const std::string& key, const Amounts& amounts, double now);
    // Takes `amount` of `currency` off the key's hold (all of it with `all`); false when the key
    // has no hold. A currency left below 1 leaves the hold, and an empty hold goes.
    bool Release(const std::string& key, Data::CurrencyType currency, int amount, bool all);
    void Remove(const std::string& key) { holds_.erase(key); }
    bool Has(const std::string& key) const { return holds_.contains(key); }
    // The sum over the holds whose expiry is later than `now`.
    int Held(Data::CurrencyType currency, double now) const;

private:
    struct Entry {
        Amounts amounts;
        double expiry = 0;
    };
    std::map<std::string, Entry> holds_;
};

}  // namespace Pebblefen::Hud
