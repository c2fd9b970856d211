/*
 * Sums held amounts per currency across keyed entries. An entry past its time is skipped by the
 * sum but stays stored, and Has still finds it, until it is released, removed or replaced.
 */
#include "hud/CurrencyHolds.h"

namespace Pebblefen::Hud {

bool CurrencyHolds::Hold(const std::string& key, const Amounts& amounts, double now) {
    if (key.empty() || amounts.empty()) return false;
    // A repeated key starts a new lifetime: held at 10, it counts until 70.
    holds_[key] = Entry{amounts, now + kLifetimeSeconds};
    return true;
}

bool CurrencyHolds::Release(const std::string& key, Data::CurrencyType currency, int amount, bool all) {
    auto it = holds_.find(key);
    if (it == holds_.end()) return false;
    if (all) {
        holds_.erase(it);
        return true;
    }
    auto& amounts = it->second.amounts;
    auto held = amounts.find(currency);
    if (held == amounts.end()) return true;
    // Releasing 7 of 5 gives -2, and the currency is dropped rather than kept negative.
    const int left = held->second - amount;
    if (left < 1)
        amounts.erase(held);
    else
        held->second = left;
    if (amounts.empty()) holds_.erase(it);
    return true;
}

int CurrencyHolds::Held(Data::CurrencyType currency, double now) const {
    int sum = 0;
    for (const auto& [key, entry] : holds_) {
        if (entry.expiry <= now) continue;
        if (auto it = entry.amounts.find(currency); it != entry.amounts.end()) sum += it->second;
    }
    return sum;
}

}  // namespace Pebblefen::Hud
