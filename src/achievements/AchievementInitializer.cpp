/*
 * Opens the achievements when the player's level suffices and passes weekly refreshes on to the
 * progress object. Initialize and the experience signal both lead to TryEnable, where isInited_
 * lets the start sequence run only once. The subscriptions are made in the constructor, so a
 * level-up is heard even before Initialize.
 */
#include "achievements/AchievementInitializer.h"

#include <stdexcept>

#include "achievements/AchievementsInitializedSignal.h"
#include "achievements/AchievementsProgress.h"
#include "achievements/framework/AchievementEnabledCommand.h"
#include "achievements/framework/AchievementRefreshedCommand.h"
#include "core/IServerSettings.h"
#include "data/records/PlayerState.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "rewards/ExperienceTracker.h"

namespace Pebblefen::Achievements {

AchievementInitializer::AchievementInitializer(std::shared_ptr<Di::SignalBus> signals,
                                               std::shared_ptr<PlayerRecord> player,
                                               Di::Optional<Core::IServerSettings> settings,
                                               Di::Optional<AchievementsProgress> progress)
    : signals_(std::move(signals)),
      player_(std::move(player)),
      settings_(std::move(settings)),
      progress_(std::move(progress)) {
    // Checked before the subscriptions below, which use the bus at once. Settings and progress may
    // be absent and are tested where they are used.
    if (!signals_ || !player_) throw std::invalid_argument("AchievementInitializer needs the bus and the player");
    xp_ = signals_->Subscribe<Rewards::ExperienceTracker::XpUpdatedSignal>(
        [this](const Rewards::ExperienceTracker::XpUpdatedSignal& s) { TryEnable(s.XpLevel); });
    refreshed_ =
        signals_->Subscribe<AchievementRefreshedCommand::Signal>([this](const AchievementRefreshedCommand::Signal& s) {
            if (s.Refresh == Data::AchievementRefresh::Weekly && progress_) progress_->RaiseWeeklyReset();
        });
}

AchievementInitializer::~AchievementInitializer() = default;

// A player who is already past the minimum might not level up for a long time, so the saved level
// is tried at start.
void AchievementInitializer::Initialize() { TryEnable(player_->Data().XpLevel); }

void AchievementInitializer::Dispose() {
    // Ends the subscriptions but leaves isInited_ set, so a later Initialize on the same object
    // does not fire the start signals again.
    xp_ = {};
    refreshed_ = {};
}

int AchievementInitializer::MinimumLevel() const {
    if (!settings_) return 1;
    return settings_->GetCachedValue<int>(MinimumLevelSetting);
}

void AchievementInitializer::TryEnable(int level) {
    // With a minimum of 5, level 4 returns and leaves the flag unset, level 5 starts the
    // achievements, and level 6 then stops at the flag.
    if (isInited_ || level < MinimumLevel()) return;
    // Set before firing, so a listener that leads back here during Fire returns instead of
    // starting everything twice.
    isInited_ = true;
    AchievementEnabledCommand::Signal enable;
    enable.IsEnabled = true;
    // The enabling signal goes first, so whoever hears AchievementsInitializedSignal comes after
    // it; the session trackers start last.
    signals_->Fire(enable);
    signals_->Fire(AchievementsInitializedSignal{});
    if (progress_) progress_->RaiseStarted();
}

}  // namespace Pebblefen::Achievements
