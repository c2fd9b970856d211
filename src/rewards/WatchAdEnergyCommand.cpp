/*
 * Grants the refill before counting the ad, so a grant that throws leaves the count unchanged.
 */
#include "rewards/WatchAdEnergyCommand.h"

#include "rewards/BuyEnergyCommand.h"
#include "rewards/BuyEnergyCostTracker.h"

namespace Pebblefen::Rewards {

void WatchAdEnergyCommand::Invoke(int amount) {
    BuyEnergyCommand::GrantRefill(*ledger_, amount, "WatchAdEnergy");
    cost_->AdWatched();
}

}  // namespace Pebblefen::Rewards
