#pragma once
// Messages the wallet sends to features that build on it (currency analytics has its own
// header). Their owners (the achievements, the shop's requirement provider) live above the wallet, so the messages are
// defined here, under the names those owners give them on the bus, and the features above hear
// these very classes. The rewards install declares them on the global bus.
#include <cstdint>
#include <string>

#include "data/CurrencyType.h"
#include "rewards/CurrencyEventSender.h"

namespace Pebblefen::Rewards {

// The achievements' statistic counters: "Coins_Earned", "Energy_Spent", "MergeTile", ...
struct AchievementStateUpdater {
    struct Signal {
        struct IncrementLongStat {
            std::string Id;
            std::int64_t Amount = 0;
        };
    };
};

// The shop's offer requirements: the player has energy again (Declined false).
struct RequirementProvider {
    struct DeclinedEnergySignal {
        bool Declined = false;
    };
};

}  // namespace Pebblefen::Rewards
