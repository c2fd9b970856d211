#include "rewards/RemoteCommandRewards.h"

#include "platform/di/SignalBus.h"
#include "rewards/RewardSignalHandler.h"

namespace Pebblefen::Rewards {

void GrantRemoteCommandRewards(const RewardSignalHandler& handler, Di::SignalBus& signals,
                               const std::vector<RewardData>& rewards) {
    for (const RewardData& reward : rewards) handler.GranterFor(reward.Type);
    for (const RewardData& reward : rewards) signals.Fire(RewardSignalHandler::GrantRemoteCommandRewardSignal{reward});
}

}  // namespace Pebblefen::Rewards
