#pragma once
// One tier row of a reward track: what it pays, its 1-based tier number and whether it is still
// locked (more than one tier past the last claimed one), reached and claimed.
#include <vector>

#include "data/RewardData.h"

namespace Pebblefen::Rewards {

struct RewardListItem {
    std::vector<Data::RewardData> Rewards;
    int Level = 0;
    bool IsLocked = false;
    bool IsCompleted = false;
    bool IsClaimed = false;
};

}  // namespace Pebblefen::Rewards
