#pragma once
// The game's price formulas, in 32-bit float arithmetic as written (floor rounds down, the
// conversion to a whole number truncates):
//   sell price (coins)      max(0, level * (level - 1) / 4), whole numbers
//   shop price              max(1, floor(1.9^level * 0.4 * 2.1 * modifier / 100 / d)), d = 1 for
//                           "Gems", else 0.04 (a coin price is 25 times the gem price)
//   bubble-pop price (gems) max(1, floor(1.9^level * 0.4 * 2.1 * modifier / 100))
namespace Pebblefen::Rewards {

class CostCalculator {
public:
    static constexpr float EnergyGemValue = 0.4f;
    static constexpr float CoinGemValue = 0.04f;
    static constexpr float ShopScalingFactor = 2.1f;
    static constexpr float BubbleScalingFactor = 2.1f;
    static constexpr float PurchaseExpBase = 1.9f;

    int CalculateSellPrice(int level) const;
    int CalculateShopSellPrice(const char* currencyName, int level, float valueModifier) const;
    int CalculateBubblePopPrice(int level, float valueModifier) const;
};

}  // namespace Pebblefen::Rewards
