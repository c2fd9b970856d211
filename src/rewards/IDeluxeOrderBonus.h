#pragma once
// What a running season pass adds, for its deluxe owner, to the pass points of a filled order:
// the currency analytics name it on the points' credit. Served by the season pass; a game
// without one adds nothing.
#include <optional>

namespace Pebblefen::Rewards {

class IDeluxeOrderBonus {
public:
    virtual ~IDeluxeOrderBonus() = default;
    // The running pass's DeluxeBonusOrderCurrency when the player owns its deluxe track now;
    // nothing when no pass runs or the track is not owned.
    virtual std::optional<int> DeluxeBonusOrderCurrency() = 0;
};

}  // namespace Pebblefen::Rewards
