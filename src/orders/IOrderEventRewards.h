#pragma once
// What the running live events add to an order (the achievement events answer it): the
// reward-track tile event's tiles, the reward track's points and the season pass's points. Without it an order pays none.
#include <optional>

#include "data/RewardData.h"

namespace Pebblefen::Orders {

class IOrderEventRewards {
public:
    virtual ~IOrderEventRewards() = default;
    // The event tiles an order worth `goldReward` pays while a reward-track tile event runs with
    // milestones left: a tile reward whose Value is the tile kind's name, level 0. None otherwise.
    virtual std::optional<Data::RewardData> RewardTrackTileReward(int goldReward) = 0;
    // The reward track's points while one runs with milestones left; none otherwise.
    virtual std::optional<Data::RewardData> RewardTrackPointsReward(int goldReward) = 0;
    // The season pass's points of an order whose definition gives `passPoints` while a pass runs;
    // none otherwise.
    virtual std::optional<Data::RewardData> SeasonPassPointsReward(int passPoints) {
        (void)passPoints;
        return std::nullopt;
    }
};

}  // namespace Pebblefen::Orders
