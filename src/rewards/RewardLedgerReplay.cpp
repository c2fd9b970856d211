/*
 * Waits for the clouds-cleared callback, drops its own subscription and hands over to the ledger;
 * without a cloud source it only logs, and replayed_ stays false.
 */
#include "rewards/RewardLedgerReplay.h"

#include "platform/base/Log.h"
#include "rewards/ICloudsCleared.h"
#include "rewards/RewardLedger.h"

namespace Pebblefen::Rewards {

RewardLedgerReplay::RewardLedgerReplay(std::shared_ptr<RewardLedger> ledger, Di::Optional<ICloudsCleared> clouds)
    : ledger_(std::move(ledger)), clouds_(std::move(clouds)) {}

void RewardLedgerReplay::Initialize() {
    if (!clouds_) {
        Engine::Log::Warning(
            "[RewardLedger] nothing tells when the island is visible; undelivered rewards wait for the next start");
        return;
    }
    subscription_ = clouds_->OnCloudsCleared([this] {
        RewardLedgerReplay* self = this;  // the handler may go with its subscription
        if (self->replayed_) return;
        // Set before the ledger runs, so a second callback during the replay returns early.
        self->replayed_ = true;
        self->subscription_ = {};
        self->ledger_->ReplayUndelivered();
    });
}

}  // namespace Pebblefen::Rewards
