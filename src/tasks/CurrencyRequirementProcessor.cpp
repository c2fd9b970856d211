/*
 * Takes a task's currency payment by scaling the amount as the check does, comparing it with the
 * balance and booking it as a negative change.
 */
#include "tasks/CurrencyRequirementProcessor.h"

#include "platform/base/Log.h"
#include "platform/di/PluginRegistry.h"
#include "rewards/CurrencyTracker.h"
#include "tasks/CurrencyRequirementChecker.h"

namespace Pebblefen::Tasks {

CurrencyRequirementProcessor::CurrencyRequirementProcessor(std::shared_ptr<Rewards::CurrencyTracker> wallet)
    : wallet_(std::move(wallet)) {}

void CurrencyRequirementProcessor::RemoveRequirement(const Data::TaskRequirement& requirement, float multiplier) {
    const Data::CurrencyType currency = requirement.Currency();
    const int amount = CurrencyRequirementChecker::ScaledAmount(requirement, multiplier);
    // The balance may have changed since the requirement was checked, so it is read again. The
    // method returns nothing, so a refused payment shows only in the log.
    if (wallet_->GetBalance(currency) < static_cast<float>(amount)) {
        Engine::Log::Warning("Don't have enough " + ToString(currency) + " to complete task");
        return;
    }
    wallet_->ModifyBalance(currency, -static_cast<float>(amount), Reason, "None");
}

PF_PLUGIN(RequirementProcessor, CurrencyRequirementProcessor);

}  // namespace Pebblefen::Tasks
