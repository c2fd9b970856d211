#include "hud/PlayerLevelBadge.h"

#include "data/GameData.h"
#include "data/records/PlayerState.h"
#include "framework/data/ISaveManager.h"
#include "platform/async/Scheduler.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rewards/ExperienceTracker.h"
#include "rewards/ScreenPoints.h"

namespace Pebblefen::Hud {

PF_COMPONENT(PlayerLevelBadge, "PlayerLevelBadge",
             .Field("LevelBadge", &PlayerLevelBadge::LevelBadge)
                 .Field("LevelLabel", &PlayerLevelBadge::LevelLabel)
                 .Field("XpLabel", &PlayerLevelBadge::XpLabel)
                 .Field("LevelUpButton", &PlayerLevelBadge::LevelUpButton));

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
                ShowLevel(s.XpPoints, s.XpRequired, s.XpLevel);
            },
            *this));
    if (auto* button = LevelUpButton.Get())
        levelUpListener_ = button->onClick.AddListener([this] { LevelUp(); }, Lifetime());
    Refresh();
}

void PlayerLevelBadge::OnDestroy() {
    subscriptions_.clear();
    if (auto* button = LevelUpButton.Get(); button && levelUpListener_)
        button->onClick.RemoveListener(levelUpListener_);
}

void PlayerLevelBadge::Refresh() {
    if (!player_ || !gameData_) return;
    const auto& record = player_->Data();
    ShowLevel(record.XpPoints, gameData_->GetExperienceLevel(record.XpLevel).XpRequired, record.XpLevel);
}

void PlayerLevelBadge::ShowLevel(int points, int required, int level) {
    if (auto* label = LevelLabel.Get()) label->text = std::to_string(level + 1);
    if (auto* label = XpLabel.Get()) label->text = std::to_string(points) + "/" + std::to_string(required);
    // The button takes the points' place beside the star while it shows (the island's name
    // keeps the middle of the bar).
    const bool offered = !levellingUp_ && points >= required && required > 0;
    if (auto* button = LevelUpButton.Get(); button && button->Owner()) button->Owner()->SetActive(offered);
    if (auto* label = XpLabel.Get(); label && label->Owner()) label->Owner()->SetActive(!offered);
}

bool PlayerLevelBadge::IsLevelUpAvailable() const {
    if (!player_ || !gameData_) return false;
    const auto& record = player_->Data();
    const int required = gameData_->GetExperienceLevel(record.XpLevel).XpRequired;
    return required > 0 && record.XpPoints >= required;
}

void PlayerLevelBadge::LevelUp() {
    if (levellingUp_ || !signals_ || !IsLevelUpAvailable() || !GetScene()) return;
    levellingUp_ = true;
    if (auto* button = LevelUpButton.Get(); button && button->Owner()) button->Owner()->SetActive(false);
    const int level = player_->Data().XpLevel;
    const int rewards = static_cast<int>(gameData_->GetExperienceLevel(level).Rewards.size());
    GetRuntime().Scheduler().Start(RunLevelUp(level, rewards), Lifetime(), "PlayerLevelBadge.LevelUp");
}

Async::Task<void> PlayerLevelBadge::RunLevelUp(int level, int rewards) {
    Engine::Vec2 from = LevelBadgePosition();
    if (auto* button = LevelUpButton.Get(); button && button->Owner())
        if (auto at = Rewards::ScreenPoints::CenterOf(*button->Owner())) from = *at;
    for (int index = 0; index < rewards; ++index)
        signals_->Fire(Rewards::ExperienceTracker::GrantRewardSignal{level, index, from});
    auto& scheduler = GetRuntime().Scheduler();
    co_await scheduler.NextFrame();
    co_await scheduler.Delay(1);
    signals_->Fire(Rewards::ExperienceTracker::LevelUpSignal{});
    levellingUp_ = false;
    Refresh();
}

Engine::Vec2 PlayerLevelBadge::LevelBadgePosition() const {
    if (auto* o = LevelBadge.Get())
        if (auto at = Rewards::ScreenPoints::CenterOf(*o)) return *at;
    if (auto* o = Owner())
        if (auto at = Rewards::ScreenPoints::CenterOf(*o)) return *at;
    return {};
}

}  // namespace Pebblefen::Hud
