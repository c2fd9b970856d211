/*
 * Keeps points and level in the player record and reports them on the signal bus. AddExperience
 * changes only the points; LevelUp answers LevelUpSignal, which is heard once Initialize has run.
 * Both change the record first, then announce, then save.
 */
#include "rewards/ExperienceTracker.h"

#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "data/GameData.h"
#include "data/records/PlayerState.h"
#include "framework/core/CheckedConvert.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/SignalBus.h"

namespace Pebblefen::Rewards {

ExperienceTracker::ExperienceTracker(std::shared_ptr<PlayerRecord> player, std::shared_ptr<Data::GameData> gameData,
                                     std::shared_ptr<Di::SignalBus> signals,
                                     std::shared_ptr<Core::ISendAnalyticsCommand> analytics)
    : player_(std::move(player)),
      gameData_(std::move(gameData)),
      signals_(std::move(signals)),
      analytics_(std::move(analytics)) {}

void ExperienceTracker::Initialize() {
    levelUp_ = signals_->Subscribe<LevelUpSignal>([this] { LevelUp(); });
}

int ExperienceTracker::XpLevel() const { return player_->Data().XpLevel; }
int ExperienceTracker::XpPoints() const { return player_->Data().XpPoints; }
// Follows the stored level, so the answer changes as soon as XpLevel does.
int ExperienceTracker::XpRequired() const { return gameData_->GetExperienceLevel(XpLevel()).XpRequired; }

void ExperienceTracker::Announce() { signals_->Fire(XpUpdatedSignal{XpPoints(), XpRequired(), XpLevel()}); }

void ExperienceTracker::AddExperience(int numPoints) {
    auto& player = player_->Data();
    // Adds in long long, so the sum cannot overflow before it is narrowed to int.
    player.XpPoints = Framework::Core::CheckedConvert<int>(static_cast<long long>(player.XpPoints) + numPoints);
    Announce();
    player_->ForceSave();
}

bool ExperienceTracker::IsLevelUpAvailable() const { return XpPoints() >= XpRequired(); }

void ExperienceTracker::LevelUp() {
    auto& player = player_->Data();
    // Read before the level rises, or the next level's requirement would be taken off. With 130
    // points and 100 required, 30 stay for the next level, even if that is enough for another
    // level-up.
    const int required = XpRequired();
    if (player.XpPoints >= required) {
        player.XpPoints -= required;
        player.XpLevel += 1;
    }
    Announce();
    player_->ForceSave();
    analytics_->Invoke(Core::PebblefenEvents::LevelUp, {{"Value", std::to_string(player.XpLevel)}});
}

}  // namespace Pebblefen::Rewards
