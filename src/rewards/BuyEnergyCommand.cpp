/*
 * Wraps an energy amount into a set with a single currency reward and hands it to the ledger.
 */
#include "rewards/BuyEnergyCommand.h"

#include "rewards/BuyEnergyCostTracker.h"
#include "rewards/RewardLedger.h"

namespace Pebblefen::Rewards {

void BuyEnergyCommand::GrantRefill(RewardLedger& ledger, int amount, const char* reason) {
    RewardSet set;
    set.TitleKey = "MORE_ENERGY_TITLE";
    set.Reason = reason;
    Data::RewardData energy;
    energy.Type = Data::RewardType::Currency;
    energy.Currency = Data::CurrencyType::Energy;
    energy.Value = std::to_string(amount);
    set.Rewards = {energy};
    ledger.Grant(set);
}

// The grant comes first: during the ledger call the cost tracker still holds the price just paid.
void BuyEnergyCommand::Invoke(int amount) {
    GrantRefill(*ledger_, amount, "BuyEnergy");
    cost_->PurchaseMade();
}

}  // namespace Pebblefen::Rewards
