#pragma once
// The places on the heads-up display that rewards fly to, as screen points (ScreenPoints.h):
// the balance bar's counters, the bottom bar's inventory and collections buttons and the player's
// level badge. The HUD implements it (the board's balance strip until the HUD is built).
#include "data/CurrencyType.h"
#include "platform/engine/Math.h"

namespace Pebblefen::Rewards {

class IRewardTargets {
public:
    virtual ~IRewardTargets() = default;
    // Coins, gems and energy have counters of their own; quest points the event counter; any
    // other currency the bar itself.
    virtual Engine::Vec2 GetTopBarPosition(Data::CurrencyType currency) const = 0;
    virtual Engine::Vec2 InventoryIconPosition() const = 0;
    virtual Engine::Vec2 CollectionsIconPosition() const = 0;
    virtual Engine::Vec2 LevelBadgePosition() const = 0;
};

}  // namespace Pebblefen::Rewards
