#pragma once
// The game's passive income: none. No currency accrues over time.
#include "framework/rewards/ICurrencyGranter.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Rewards {

class CurrencyGranter final : public Framework::Rewards::ICurrencyGranter {
public:
    using Interfaces = Di::Interfaces<Framework::Rewards::ICurrencyGranter>;

    float GetCurrencyPerSecond(std::string_view) override { return 0; }
};

}  // namespace Pebblefen::Rewards
