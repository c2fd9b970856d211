#pragma once
// An energy refill bought with gems: granted through the reward ledger (shown in the reward
// popup, title "MORE_ENERGY_TITLE", reason "BuyEnergy", added as it lands), then the price moves
// on. It takes no gems: the caller paid (SpendGemsCommand).
#include <memory>

#include "platform/di/Deps.h"

namespace Pebblefen::Rewards {

class BuyEnergyCostTracker;
class RewardLedger;

class BuyEnergyCommand {
public:
    using Deps = Di::Deps<RewardLedger, BuyEnergyCostTracker>;
    BuyEnergyCommand(std::shared_ptr<RewardLedger> ledger, std::shared_ptr<BuyEnergyCostTracker> cost)
        : ledger_(std::move(ledger)), cost_(std::move(cost)) {}
    void Invoke(int amount);

    // One refill of `amount` energy through the ledger, with its reason.
    static void GrantRefill(RewardLedger& ledger, int amount, const char* reason);

private:
    std::shared_ptr<RewardLedger> ledger_;
    std::shared_ptr<BuyEnergyCostTracker> cost_;
};

}  // namespace Pebblefen::Rewards
