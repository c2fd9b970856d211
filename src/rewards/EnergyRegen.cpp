/*
 * Works energy out from one stored time instead of counting ticks: LastEnergyRegen in the player
 * record marks where the running interval began, and EnergyTick turns the time since then into
 * whole units. Start, the looped timer and resume all go through that same tick, so time away is
 * paid like time played. On pause, OfflineEnergy uses the same stored time to foretell when the
 * balance will be full. The constructor already listens for pause and resume, while the timer
 * starts only with Initialize.
 */
#include "rewards/EnergyRegen.h"

#include <algorithm>
#include <cmath>

#include "accounts/INotificationManager.h"
#include "data/records/PlayerState.h"
#include "framework/core/CheckedConvert.h"
#include "framework/core/IAnalyticsProvider.h"
#include "framework/core/PlayerSessionData.h"
#include "framework/core/Versioning.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/tween/Timers.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/IEnergySettings.h"

namespace Pebblefen::Rewards {

using Framework::Core::CheckedConvert;

EnergyRegen::EnergyRegen(std::shared_ptr<PlayerRecord> player, std::shared_ptr<CurrencyTracker> wallet,
                         std::shared_ptr<IEnergySettings> settings, std::shared_ptr<Engine::IClock> clock,
                         std::shared_ptr<Engine::Timers> timers,
                         Di::Optional<Framework::Core::IApplicationLifecycle> lifecycle,
                         std::shared_ptr<Accounts::INotificationManager> notifications,
                         Di::Optional<Framework::Core::PlayerSessionData> session,
                         Di::Optional<Framework::Core::IAnalyticsProvider> analytics,
                         Di::Optional<Framework::Core::Versioning> versioning)
    : player_(std::move(player)),
      wallet_(std::move(wallet)),
      settings_(std::move(settings)),
      clock_(std::move(clock)),
      timers_(std::move(timers)),
      lifecycle_(std::move(lifecycle)),
      notifications_(std::move(notifications)),
      session_(std::move(session)),
      analytics_(std::move(analytics)),
      versioning_(std::move(versioning)) {
    if (lifecycle_) pauseListener_ = lifecycle_->AddOnApplicationPaused([this](bool paused) { OfflineEnergy(paused); });
}

EnergyRegen::~EnergyRegen() { Dispose(); }

void EnergyRegen::Initialize() {
    // The first tick at once: a new record's interval begins now, before anything can spend (a
    // spend before it would meet the "never regenerated" time and refill to the cap).
    EnergyTick();
    // Checks each second rather than once per interval. A late or skipped check loses nothing,
    // because the amount comes from the stored time.
    timer_ = timers_->Register(
        1.0, [this] { EnergyTick(); }, {}, /*looped*/ true);
    if (notifications_) notifications_->CancelNotification(NotificationId);
}

// The destructor calls this too, so it can run twice: the id back at 0 and the empty timer leave
// the second run nothing to undo. Both callbacks hold a bare `this` and must not outlive the
// object.
void EnergyRegen::Dispose() {
    if (lifecycle_ && pauseListener_) lifecycle_->RemoveOnApplicationPaused(pauseListener_);
    pauseListener_ = 0;
    if (timer_) timers_->Cancel(timer_);
    timer_.reset();
}

// Never returns less than 1, which EnergyTick relies on when it divides: a setting of 0 gives 120.
// The mutable flag keeps the timer from repeating the error.
int EnergyRegen::IntervalSeconds() const {
    const int interval = settings_->EnergyRegenIntervalSeconds();
    if (interval >= 1) return interval;
    if (!loggedBadInterval_) {
        loggedBadInterval_ = true;
        Engine::Log::Error("[EnergyRegen] EnergyRegenIntervalSeconds " + std::to_string(interval) +
                           " is below 1 second; regenerating every " + std::to_string(DefaultIntervalSeconds) +
                           " s instead");
    }
    return DefaultIntervalSeconds;
}

double EnergyRegen::ElapsedSeconds() const {
    const auto last = player_->Data().LastEnergyRegen;
    // Tested before the subtraction, which could overflow with the smallest time. EnergyTick
    // recognises this huge value by comparing with 1e299.
    if (last == Framework::Data::SaveTime::min()) return 1e300;  // never: as long ago as it gets
    return std::chrono::duration<double>(clock_->UtcNow() - last).count();
}

std::chrono::duration<double> EnergyRegen::TimeRemaining() const {
    // The limit keeps a record that never regenerated at about -1e12 seconds, a size that still
    // fits when converted to whole milliseconds.
    return std::chrono::duration<double>(IntervalSeconds() - std::min(ElapsedSeconds(), 1e12));
}

void EnergyRegen::EnergyTick() {
    // Set before the early returns: a refresh that adds nothing still counts as performed.
    hasPerformedInitialRefresh_ = true;
    auto& player = player_->Data();
    const auto now = std::chrono::floor<std::chrono::milliseconds>(clock_->UtcNow());
    const int cap = settings_->EnergyRegenCap();
    const int balance = wallet_->EnergyBalance();
    if (balance >= cap) {
        // At or above the cap no time is saved up. The start of the interval moves along with each
        // tick, so the first unit after a spend takes about a full interval.
        player.LastEnergyRegen = now;
        return;
    }
    const int interval = IntervalSeconds();
    const double elapsed = ElapsedSeconds();
    // Also ends here when the clock was set back and the elapsed time is negative; nothing is
    // added until the clock has passed the stored time by an interval.
    if (elapsed < interval) return;
    const double units = std::floor(elapsed / interval);
    // With an interval of 120 s, 300 s elapsed and a balance of 95 of 100, units is 2 and 2 are
    // added; 60 s carry over, so the stored time becomes now minus 60 s. At a balance of 99 only 1
    // is added, but the carry is still 60 s.
    const int add = std::min(cap - balance, Framework::Core::CheckedConvert<int>(units));
    wallet_->ModifyEnergy(add, "EnergyRegen", "None");
    // The part of an interval already run carries over (taken from the uncapped units); a start
    // that never regenerated begins its interval now.
    const double carried = elapsed >= 1e299 ? 0.0 : elapsed - units * interval;
    player.LastEnergyRegen =
        now - std::chrono::milliseconds(Framework::Core::CheckedConvert<std::int64_t>(std::llround(carried * 1000.0)));
    // Saved after the new time is set; a record saved with the old time could pay the same
    // interval again.
    player_->ForceSave();
}

void EnergyRegen::OfflineEnergy(bool paused) {
    if (!paused) {
        if (session_ && analytics_) {
            Framework::Core::EventParameters extra{
                {"AssetVersion", versioning_ ? versioning_->GetVersionText() : std::string()}};
            session_->LogSessionStart(*analytics_, &extra);
        }
        EnergyTick();
        if (notifications_) notifications_->CancelNotification(NotificationId);
        return;
    }
    if (!notifications_) return;
    // Cancelled before the checks below, so that an older notice is gone even when no new one is
    // scheduled.
    notifications_->CancelNotification(NotificationId);
    const int cap = settings_->EnergyRegenCap();
    const int missing = cap - wallet_->EnergyBalance();
    if (missing < 1) return;
    const int interval = IntervalSeconds();
    // The rest of the running interval plus a full one for each further unit. With 3 missing, 120
    // s intervals and 30 s elapsed: 90 + 2 * 120 = 330 s. An overdue interval counts as 0, not as
    // negative time.
    const double delay =
        std::max(0.0, interval - std::min(ElapsedSeconds(), 1e12)) + static_cast<double>(missing - 1) * interval;
    // Reached with one unit missing and its interval already over: the next tick fills the
    // balance, so there is nothing to announce.
    if (delay <= 0) return;
    notifications_->ScheduleNotification(
        {NotificationId, "Energy full!", "You have " + std::to_string(cap) + " energy!",
         "Customers are waiting for you at Glimmercup!"},
        std::chrono::milliseconds(Framework::Core::CheckedConvert<std::int64_t>(std::llround(delay * 1000.0))));
}

}  // namespace Pebblefen::Rewards
