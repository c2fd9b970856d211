#pragma once
// An energy refill earned by a rewarded ad: granted through the reward ledger (reason
// "WatchAdEnergy"), then the day's ad count moves on.
#include <memory>

#include "platform/di/Deps.h"

namespace Pebblefen::Rewards {

class BuyEnergyCostTracker;
class RewardLedger;

class WatchAdEnergyCommand {
public:
    using Deps = Di::Deps<RewardLedger, BuyEnergyCostTracker>;
    WatchAdEnergyCommand(std::shared_ptr<RewardLedger> ledger, std::shared_ptr<BuyEnergyCostTracker> cost)
        : ledger_(std::move(ledger)), cost_(std::move(cost)) {}
    void Invoke(int amount);

private:
    std::shared_ptr<RewardLedger> ledger_;
    std::shared_ptr<BuyEnergyCostTracker> cost_;
};

}  // namespace Pebblefen::Rewards
