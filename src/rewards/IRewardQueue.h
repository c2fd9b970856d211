#pragma once
// The board's reward queue, as the reward granters reach it: items that are not placed on the
// board at once wait there, first in, first out, in the main board's saved record. The board's
// queue command implements it. Both additions save the board record at once.
#include <string_view>

#include "data/TileType.h"

namespace Pebblefen::Rewards {

class IRewardQueue {
public:
    virtual ~IRewardQueue() = default;
    // At the head: released next.
    virtual void Push(Data::TileType type, int level, int socialAvatarId, int socialAvatarBackgroundId,
                      std::string_view transactionId, int seed) = 0;
    // At the tail.
    virtual void Enqueue(Data::TileType type, int level, int socialAvatarId, int socialAvatarBackgroundId,
                         std::string_view transactionId, int seed) = 0;
};

}  // namespace Pebblefen::Rewards
