/*
 * Computes prices from an item level without keeping any state. The shop and bubble formulas grow
 * by the factor 1.9 per level and treat the modifier as a percentage, so 100 leaves the price
 * unchanged.
 */
#include "rewards/CostCalculator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "framework/core/CheckedConvert.h"

namespace Pebblefen::Rewards {

using Framework::Core::CheckedConvert;

int CostCalculator::CalculateSellPrice(int level) const {
    // Widened first so the product cannot overflow int: level 50000 gives 2499950000 before the
    // division by 4.
    const std::int64_t l = level;
    return Framework::Core::CheckedConvert<int>(std::max<std::int64_t>(0, l * (l - 1) / 4));
}

int CostCalculator::CalculateShopSellPrice(const char* currencyName, int level, float valueModifier) const {
    // A null name is priced like coins. At level 1 with modifier 100, gems give floor(1.596) = 1
    // and coins floor(1.596 / 0.04) = 39.
    const float divisor = std::string_view(currencyName ? currencyName : "") == "Gems" ? 1.0f : CoinGemValue;
    const float price = std::floor(std::pow(PurchaseExpBase, static_cast<float>(level)) * EnergyGemValue *
                                   ShopScalingFactor * valueModifier / 100.0f / divisor);
    return std::max(1, Framework::Core::CheckedConvert<int>(price));
}

int CostCalculator::CalculateBubblePopPrice(int level, float valueModifier) const {
    const float price = std::floor(std::pow(PurchaseExpBase, static_cast<float>(level)) * EnergyGemValue *
                                   BubbleScalingFactor * valueModifier / 100.0f);
    return std::max(1, Framework::Core::CheckedConvert<int>(price));
}

}  // namespace Pebblefen::Rewards
