/*
 * The step's names arrive first through JoinStep, then Invoke builds the claim key from them and
 * hands rewards and key to the ledger, which decides whether they are still due.
 */
#include "tutorial/actions/RewardItemsAction.h"

#include <stdexcept>

#include "data/records/CollectionState.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "rewards/RewardClaimKeys.h"
#include "rewards/RewardLedger.h"

namespace Pebblefen::Tutorial {

void RewardItemsAction::JoinStep(const std::string& phaseName, const std::string& stepName) {
    phase_ = phaseName;
    step_ = stepName;
}

// Reads the running collection at the time of the call, so the same step can be claimed anew under
// another event instance.
std::optional<std::string> RewardItemsAction::ClaimKey() const {
    std::string instance;
    if (collections_) instance = collections_->Data().ActiveEventInstance.value_or("");
    return Rewards::RewardClaimKeys::TutorialStep(phase_, step_, instance);
}

Async::Task<void> RewardItemsAction::Invoke() {
    // Comes before the ledger check, so a step without a list does not need a ledger.
    if (!rewards_) co_return;
    if (!ledger_) throw std::runtime_error("TutorialAction RewardItems: the game has no reward ledger");
    Rewards::RewardSet set;
    set.Rewards = *rewards_;
    set.Reason = Reason;
    const auto key = ClaimKey();
    // A refused grant counts as a normal outcome: it is logged and the step goes on.
    if (!ledger_->Grant(set, {key}))
        Engine::Log::Info("TutorialAction RewardItems: " + key.value_or("") + " was granted before");
}

}  // namespace Pebblefen::Tutorial
