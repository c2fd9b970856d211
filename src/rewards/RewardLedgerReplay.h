#pragma once
// Presents again the reward sets a stop left undelivered: once per world load, the first time
// the island's clouds have cleared (the island is visible then).
#include <memory>

#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"

namespace Pebblefen::Rewards {

class ICloudsCleared;
class RewardLedger;

class RewardLedgerReplay final : public Di::IInitializable, public Di::IDisposable {
public:
    using Deps = Di::Deps<RewardLedger, Di::Optional<ICloudsCleared>>;

    RewardLedgerReplay(std::shared_ptr<RewardLedger> ledger, Di::Optional<ICloudsCleared> clouds);

    void Initialize() override;
    void Dispose() override { subscription_ = {}; }
    bool HasReplayed() const { return replayed_; }

private:
    std::shared_ptr<RewardLedger> ledger_;
    Di::Optional<ICloudsCleared> clouds_;
    Di::Subscription subscription_;
    bool replayed_ = false;
};

}  // namespace Pebblefen::Rewards
