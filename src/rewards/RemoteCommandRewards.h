#pragma once
// The rewards one support command gives (every item of an offer, an event track's bonus), all
// or none: each reward's type must have a granter before the first is granted, so a command
// that can't be granted whole grants nothing, stays open and is tried again at the next start,
// instead of granting its first rewards again and again. Each reward then goes through the
// remote-command grant signal (recorded as a support gift, then granted).
//
// Throws std::runtime_error "No rewarder found for type {0}" before any grant.
#include <vector>

#include "data/RewardData.h"

namespace Di {
class SignalBus;
}

namespace Pebblefen::Rewards {

class RewardSignalHandler;

void GrantRemoteCommandRewards(const RewardSignalHandler& handler, Di::SignalBus& signals,
                               const std::vector<Data::RewardData>& rewards);

}  // namespace Pebblefen::Rewards
