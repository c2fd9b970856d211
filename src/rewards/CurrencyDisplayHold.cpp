/*
 * Works out which rewards the balance bar should hold back and sums them per currency. Hold passes
 * each reward through TryGetTopBarAmount and skips those it refuses; firing the resulting signal
 * is left to the caller.
 */
#include "rewards/CurrencyDisplayHold.h"

#include <charconv>

namespace Pebblefen::Rewards {

bool CurrencyDisplayHold::TryGetTopBarAmount(const Data::RewardData& reward, Data::CurrencyType& currency,
                                             int& amount) {
    currency = Data::CurrencyType::None;
    amount = 0;
    const std::string& text = reward.Value;
    int parsed = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The whole text must be a number that fits an int: "12" passes, while "12x", "1.5", "+5" and
    // "0" are refused. From here on the amount is set even if the type is refused below, so the
    // outputs count only when the result is true.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || parsed < 1) return false;
    amount = parsed;
    switch (reward.Type) {
        case Data::RewardType::Gold: currency = Data::CurrencyType::Coins; return true;
        case Data::RewardType::Energy: currency = Data::CurrencyType::Energy; return true;
        case Data::RewardType::Currency:
            currency = reward.Currency;
            return currency == Data::CurrencyType::Coins || currency == Data::CurrencyType::Gems ||
                   currency == Data::CurrencyType::Energy;
        default: return false;
    }
}

std::optional<CurrencyDisplayHold::HoldSignal> CurrencyDisplayHold::Hold(const std::string& key,
                                                                         const std::vector<Data::RewardData>& rewards) {
    HoldSignal hold{key, {}};
    for (const auto& reward : rewards) {
        Data::CurrencyType currency{};
        int amount = 0;
        // A Gold reward of 5 and a Currency reward of 10 Coins share one entry of 15.
        if (TryGetTopBarAmount(reward, currency, amount)) hold.Amounts[currency] += amount;
    }
    if (hold.Amounts.empty()) return std::nullopt;
    return hold;
}

}  // namespace Pebblefen::Rewards
