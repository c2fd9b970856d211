/*
 * Checks that every reward in the list has a granter, then fires one grant signal per reward in
 * list order.
 */
#include "rewards/RemoteCommandRewards.h"

#include "platform/di/SignalBus.h"
#include "rewards/RewardSignalHandler.h"

namespace Pebblefen::Rewards {

void GrantRemoteCommandRewards(const RewardSignalHandler& handler, Di::SignalBus& signals,
                               const std::vector<Data::RewardData>& rewards) {
    // Called only for its exception; merging the loops would grant early rewards before a later
    // type fails.
    for (const Data::RewardData& reward : rewards) handler.GranterFor(reward.Type);
    for (const Data::RewardData& reward : rewards)
        signals.Fire(RewardSignalHandler::GrantRemoteCommandRewardSignal{reward});
}

}  // namespace Pebblefen::Rewards
