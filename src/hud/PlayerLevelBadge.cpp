/*
 * Writes the player's level and points into two labels, first from the saved record and then from
 * the numbers each XP signal carries. Construct has to run before Start, which subscribes and
 * draws. The badge also gives the screen point of its star.
 */
#include "hud/PlayerLevelBadge.h"

#include "data/GameData.h"
#include "data/records/PlayerState.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "rewards/ExperienceTracker.h"
#include "rewards/ScreenPoints.h"

namespace Pebblefen::Hud {

PF_COMPONENT(PlayerLevelBadge, "PlayerLevelBadge",
             .Field("LevelBadge", &PlayerLevelBadge::LevelBadge)
                 .Field("LevelLabel", &PlayerLevelBadge::LevelLabel)
                 .Field("XpLabel", &PlayerLevelBadge::XpLabel));

void PlayerLevelBadge::Construct(std::shared_ptr<Di::SignalBus> signals, Di::Optional<PlayerRecord> player,
                                 std::shared_ptr<Data::GameData> gameData) {
    signals_ = std::move(signals);
    player_ = std::move(player);
    gameData_ = std::move(gameData);
}

void PlayerLevelBadge::Start() {
    if (signals_ && signals_->IsDeclared<Rewards::ExperienceTracker::XpUpdatedSignal>())
        subscriptions_.push_back(signals_->Subscribe<Rewards::ExperienceTracker::XpUpdatedSignal>(
            [this](const Rewards::ExperienceTracker::XpUpdatedSignal& s) {
                // Uses the signal's own values, so the saved record is not read here.
                ShowLevel(s.XpPoints, s.XpRequired, s.XpLevel);
            },
            *this));
    // Draws the current state at once, since a signal comes only with a later change.
    Refresh();
}

void PlayerLevelBadge::OnDestroy() { subscriptions_.clear(); }

void PlayerLevelBadge::Refresh() {
    // The player record is optional; without it the labels keep their text until a signal arrives.
    if (!player_ || !gameData_) return;
    const auto& record = player_->Data();
    ShowLevel(record.XpPoints, gameData_->GetExperienceLevel(record.XpLevel).XpRequired, record.XpLevel);
}

void PlayerLevelBadge::ShowLevel(int points, int required, int level) {
    // Levels are stored from 0: level 0 with 30 of 100 points reads "1" and "30/100".
    if (auto* label = LevelLabel.Get()) label->text = std::to_string(level + 1);
    if (auto* label = XpLabel.Get()) label->text = std::to_string(points) + "/" + std::to_string(required);
}

Engine::Vec2 PlayerLevelBadge::LevelBadgePosition() const {
    if (auto* o = LevelBadge.Get())
        if (auto at = Rewards::ScreenPoints::CenterOf(*o)) return *at;
    // With no star, or no screen point for it, the badge's own object stands in, and then the zero
    // point.
    if (auto* o = Owner())
        if (auto at = Rewards::ScreenPoints::CenterOf(*o)) return *at;
    return {};
}

}  // namespace Pebblefen::Hud
