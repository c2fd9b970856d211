#pragma once
// How a producer definition's numbers are read where the definition files cannot protect the
// reader: producers built in code (the tip jar) and formulas that divide by them.
#include <algorithm>
#include <chrono>

#include "data/ProducerData.h"

namespace Pebblefen::Producers {

struct ProducerRules {
    // One recharge period; below 1 minute it counts as 1 minute, so periods always advance.
    static std::chrono::minutes RechargePeriod(const Data::ProducerData& data) {
        return std::chrono::minutes(std::max(data.RechargeTimeInMinutes, 1));
    }
    // Supply a finished period adds; below 0 it adds nothing (a refill never takes supply away).
    static int RechargeStep(const Data::ProducerData& data) { return std::max(data.RechargeAmount, 0); }
    // The capacity as a divisor: below 1 it counts as 1.
    static int CapacityDivisor(const Data::ProducerData& data) { return std::max(data.Capacity, 1); }

    // Retired by the player's level (`xpLevel` counted from 0): the level no longer counts among
    // the available producers and resources.
    static bool IsDeprecated(const Data::ProducerData& data, int xpLevel) {
        return data.DeprecatedLevel >= 1 && xpLevel >= data.DeprecatedLevel;
    }
    // Locked into storage by the player's level: it leaves the non-storage-locked producers.
    static bool IsStorageLocked(const Data::ProducerData& data, int xpLevel) {
        return data.StorageUnlockLevel >= 1 && xpLevel >= data.StorageUnlockLevel - 1;
    }
};

}  // namespace Pebblefen::Producers
