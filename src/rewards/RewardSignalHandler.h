#pragma once
// Routes the grant signals to the granter of the reward's type (the first in the family whose
// HandlesType matches; none: "No rewarder found for type {0}" is thrown to the sender).
//
//   signals.Fire(RewardSignalHandler::GrantRewardSignal{reward, "FillOrder", transactionId, "", ""});
#include <memory>
#include <string>
#include <vector>

#include "data/RewardData.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Math.h"

namespace Di {
class SignalBus;
}

namespace Pebblefen::Rewards {

class RewardGranter;
class RewardHistory;

class RewardSignalHandler final : public Di::IInitializable {
public:
    // Grants one reward now, without a flying sprite (the reward popups fire it as items land).
    struct GrantRewardSignal {
        Data::RewardData Reward;
        std::string Reason;
        std::string TransactionId;
        std::string EventId;
        std::string EventInstanceId;
    };
    // Flies the reward's sprite from a world position, then grants it.
    struct GrantSpriteRewardSignal {
        Engine::Vec2 FromPosition;
        Data::RewardData Reward;
        std::string Reason;
    };
    // Grants with reason "TaskReward", then shows the unlock splash.
    struct GrantFancyRewardSignal {
        Data::RewardData Reward;
    };
    // A reward sent by a support command: recorded as a support gift, then granted.
    struct GrantRemoteCommandRewardSignal {
        Data::RewardData Reward;
    };

    using Deps = Di::Deps<Di::SignalBus, Di::All<RewardGranter>, RewardHistory>;
    RewardSignalHandler(std::shared_ptr<Di::SignalBus> signals, Di::All<RewardGranter> granters,
                        std::shared_ptr<RewardHistory> history = {});

    void Initialize() override;

    // The granter of the type; throws std::runtime_error "No rewarder found for type {0}".
    RewardGranter& GranterFor(Data::RewardType type) const;
    void GrantReward(const GrantRewardSignal& signal);
    void GrantSpriteReward(const GrantSpriteRewardSignal& signal);
    void GrantFancyReward(const GrantFancyRewardSignal& signal);
    void GrantRemoteCommandReward(const GrantRemoteCommandRewardSignal& signal);

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::vector<std::shared_ptr<RewardGranter>> granters_;
    std::shared_ptr<RewardHistory> history_;
    std::vector<Di::Subscription> subscriptions_;
};

}  // namespace Pebblefen::Rewards
