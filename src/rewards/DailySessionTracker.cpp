/*
 * Keeps the player's last-seen stamp current and fires a signal when the UTC date has moved past
 * it. Four listeners (achievements started, weekly reset, resume, minute tick) lead to the same
 * Refresh, which stays idle until the start listener has set isInited_. Dispose undoes the
 * registrations through the stored handles, where 0 means not registered.
 */
#include "rewards/DailySessionTracker.h"

#include <chrono>

#include "data/records/PlayerState.h"
#include "framework/core/IApplicationLifecycle.h"
#include "framework/core/ITimeProvider.h"
#include "framework/core/IntervalTimers.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "rewards/IAchievementsProgress.h"

namespace Pebblefen::Rewards {

DailySessionTracker::DailySessionTracker(std::shared_ptr<PlayerRecord> player,
                                         Di::Optional<Framework::Core::ITimeProvider> time,
                                         std::shared_ptr<Di::SignalBus> signals,
                                         std::shared_ptr<Framework::Core::IntervalTimers> timers,
                                         Di::Optional<Framework::Core::IApplicationLifecycle> lifecycle,
                                         Di::Optional<IAchievementsProgress> achievements)
    : player_(std::move(player)),
      time_(std::move(time)),
      signals_(std::move(signals)),
      timers_(std::move(timers)),
      lifecycle_(std::move(lifecycle)),
      achievements_(std::move(achievements)) {}

DailySessionTracker::~DailySessionTracker() { Dispose(); }

void DailySessionTracker::Initialize() {
    if (achievements_) {
        startedListener_ = achievements_->AddOnStarted([this] {
            isInited_ = true;
            Refresh();
        });
        // If the reset arrives before the start, Refresh returns early but the cleared stamp stays
        // in the record, so the first Refresh after the start announces the day.
        resetListener_ = achievements_->AddOnWeeklyReset([this] {
            player_->Data().LastSessionStart = Framework::Data::SaveTime::min();
            Refresh();
        });
    }
    if (lifecycle_)
        pauseListener_ = lifecycle_->AddOnApplicationPaused([this](bool paused) {
            if (!paused) Refresh();
        });
    if (timers_) minuteListener_ = timers_->AddOnOneMinute([this] { Refresh(); });
}

// Zeroing the handles makes a second call harmless, which matters because the destructor calls
// this again after an explicit Dispose.
void DailySessionTracker::Dispose() {
    if (achievements_ && startedListener_) achievements_->RemoveOnStarted(startedListener_);
    if (achievements_ && resetListener_) achievements_->RemoveOnWeeklyReset(resetListener_);
    startedListener_ = resetListener_ = 0;
    if (lifecycle_ && pauseListener_) lifecycle_->RemoveOnApplicationPaused(pauseListener_);
    pauseListener_ = 0;
    if (timers_ && minuteListener_) timers_->RemoveOnOneMinute(minuteListener_);
    minuteListener_ = 0;
}

void DailySessionTracker::Refresh() {
    if (!isInited_ || !time_) return;
    using std::chrono::days;
    using std::chrono::floor;
    auto& record = player_->Data();
    const auto now = std::chrono::time_point_cast<std::chrono::milliseconds>(time_->Now());
    // Calendar days are compared, not elapsed time: 23:59:30 followed by 00:00:30 is a new day
    // after one minute, while 00:10 and 23:50 of one date are not. A gap of several days fires one
    // signal. The comparison must come before the stamp is overwritten below.
    const bool newDay = record.LastSessionStart == Framework::Data::SaveTime::min() ||
                        floor<days>(record.LastSessionStart) < floor<days>(now);
    if (newDay) {
        Engine::Log::Info("New daily session detected");
        signals_->Fire(NewDaySignal{});
    }
    record.LastSessionStart = now;
    player_->ForceSave();
}

}  // namespace Pebblefen::Rewards
