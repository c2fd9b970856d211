#include "rewards/CurrencyDisplayHold.h"

#include <charconv>

namespace Pebblefen::Rewards {

bool CurrencyDisplayHold::TryGetTopBarAmount(const RewardData& reward, CurrencyType& currency, int& amount) {
    currency = CurrencyType::None;
    amount = 0;
    const std::string& text = reward.Value;
    int parsed = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || parsed < 1) return false;
    amount = parsed;
    switch (reward.Type) {
        case RewardType::Gold: currency = CurrencyType::Coins; return true;
        case RewardType::Energy: currency = CurrencyType::Energy; return true;
        case RewardType::Currency:
            currency = reward.Currency;
            return currency == CurrencyType::Coins || currency == CurrencyType::Gems ||
                   currency == CurrencyType::Energy;
        default: return false;
    }
}

std::optional<CurrencyDisplayHold::HoldSignal> CurrencyDisplayHold::Hold(const std::string& key,
                                                                         const std::vector<RewardData>& rewards) {
    HoldSignal hold{key, {}};
    for (const auto& reward : rewards) {
        CurrencyType currency{};
        int amount = 0;
        if (TryGetTopBarAmount(reward, currency, amount)) hold.Amounts[currency] += amount;
    }
    if (hold.Amounts.empty()) return std::nullopt;
    return hold;
}

}  // namespace Pebblefen::Rewards
