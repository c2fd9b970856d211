#pragma once
// Messages the wallet sends to features that build on it. Their owners (currency analytics, the
// achievements, the shop's requirement provider) live above the wallet, so the messages are
// defined here, under the names those owners give them on the bus, and the features above hear
// these very classes. The rewards install declares them on the global bus.
#include <cstdint>
#include <string>

#include "data/CurrencyType.h"

namespace Pebblefen::Rewards {

// Currency analytics: one event per non-zero balance change made through ModifyBalance.
struct CurrencyEventSender {
    struct CurrencyEventSignal {
        Pebblefen::CurrencyType CurrencyType = Pebblefen::CurrencyType::None;
        float Amount = 0;
        std::string Reason;
        float Balance = 0;  // after the change
        std::string TransactionId;
    };
};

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
