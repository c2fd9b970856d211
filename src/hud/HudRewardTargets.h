#pragma once
// Where flying rewards land on the HUD: the top bar's counters, the bottom bar's inventory and
// collections buttons and the XP star of the player's panel.
#include <memory>

#include "platform/di/Deps.h"
#include "rewards/IRewardTargets.h"

namespace Pebblefen::Hud {

class BottomBarView;
class PlayerXpMiniView;
class TopBarView;

class HudRewardTargets final : public Rewards::IRewardTargets {
public:
    using Interfaces = Di::Interfaces<Rewards::IRewardTargets>;
    using Deps = Di::Deps<TopBarView, BottomBarView, PlayerXpMiniView>;
    HudRewardTargets(std::shared_ptr<TopBarView> topBar, std::shared_ptr<BottomBarView> bottomBar,
                     std::shared_ptr<PlayerXpMiniView> xpPanel);

    Engine::Vec2 GetTopBarPosition(Data::CurrencyType currency) const override;
    Engine::Vec2 InventoryIconPosition() const override;
    Engine::Vec2 CollectionsIconPosition() const override;
    Engine::Vec2 LevelBadgePosition() const override;

private:
    std::shared_ptr<TopBarView> topBar_;
    std::shared_ptr<BottomBarView> bottomBar_;
    std::shared_ptr<PlayerXpMiniView> xpPanel_;
};

}  // namespace Pebblefen::Hud
