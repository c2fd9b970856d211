/*
 * Answers each position by asking the view that owns the spot at the moment of the call, and
 * stores no point itself.
 */
#include "hud/HudRewardTargets.h"

#include "hud/BottomBarView.h"
#include "hud/PlayerXpMiniView.h"
#include "hud/TopBarView.h"

namespace Pebblefen::Hud {

HudRewardTargets::HudRewardTargets(std::shared_ptr<TopBarView> topBar, std::shared_ptr<BottomBarView> bottomBar,
                                   std::shared_ptr<PlayerXpMiniView> xpPanel)
    : topBar_(std::move(topBar)), bottomBar_(std::move(bottomBar)), xpPanel_(std::move(xpPanel)) {}

Engine::Vec2 HudRewardTargets::GetTopBarPosition(Data::CurrencyType currency) const {
    // Without a top bar the answer is the zero point, where the fallbacks below end too.
    return topBar_ ? topBar_->GetTopBarPosition(currency) : Engine::Vec2{};
}

Engine::Vec2 HudRewardTargets::InventoryIconPosition() const {
    return bottomBar_ ? bottomBar_->InventoryIconPosition() : GetTopBarPosition(Data::CurrencyType::None);
}

Engine::Vec2 HudRewardTargets::CollectionsIconPosition() const {
    return bottomBar_ ? bottomBar_->CollectionsIconPosition() : GetTopBarPosition(Data::CurrencyType::None);
}

// This fallback covers only a missing panel; the panel itself handles a star without a screen
// point.
Engine::Vec2 HudRewardTargets::LevelBadgePosition() const {
    return xpPanel_ ? xpPanel_->XpIconPosition() : GetTopBarPosition(Data::CurrencyType::None);
}

}  // namespace Pebblefen::Hud
