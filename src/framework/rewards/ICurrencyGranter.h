#pragma once
// Passive income: how much of a currency accrues per second while the game runs. The framework
// asks; the game answers.
#include <string_view>

namespace Pebblefen::Framework::Rewards {

class ICurrencyGranter {
public:
    virtual ~ICurrencyGranter() = default;
    virtual float GetCurrencyPerSecond(std::string_view currencyName) = 0;
};

}  // namespace Pebblefen::Framework::Rewards
