#pragma once
// How a producer definition's numbers are read where the definition files cannot protect the
// reader: producers built in code (the tip jar) and formulas that divide by them.
#include <algorithm>
#include <chrono>

#include "data/ProducerData.h"

namespace Pebblefen::Producers {

struct ProducerRules {
    // One recharge period; below 1 minute it counts as 1 minute, so periods always advance.
    static std::chrono::minutes RechargePeriod(const ProducerData& data) {
        return std::chrono::minutes(std::max(data.RechargeTimeInMinutes, 1));
    }
    // Supply a finished period adds; below 0 it adds nothing (a refill never takes supply away).
    static int RechargeStep(const ProducerData& data) { return std::max(data.RechargeAmount, 0); }
    // The capacity as a divisor: below 1 it counts as 1.
    static int CapacityDivisor(const ProducerData& data) { return std::max(data.Capacity, 1); }
};

}  // namespace Pebblefen::Producers
