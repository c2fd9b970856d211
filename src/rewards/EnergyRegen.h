#pragma once
// Energy comes back by itself: one unit per interval (120 s) while the balance is below the cap
// (100), including the time the game was closed or paused, with the part of an interval already
// run carried over. While the game is paused below the cap, a local notification ("EnergyRegen") is
// scheduled for the moment the balance will be full, and cancelled on resume. Time is the device's universal clock (the injected
// clock), not the time service with its debug shift.
//
// An interval below 1 second from the remote settings would divide by zero: the in-code default
// is used instead, and the bad value is logged once.
#include <chrono>
#include <memory>

#include "data/command/IInitialEnergyRefresh.h"
#include "framework/core/IApplicationLifecycle.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"

namespace Engine {
class IClock;
class Timer;
class Timers;
}  // namespace Engine
namespace Pebblefen::Framework::Core {
class IAnalyticsProvider;
class PlayerSessionData;
class Versioning;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Data {
class PlayerState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Accounts {
class INotificationManager;
}  // namespace Pebblefen::Accounts

namespace Pebblefen::Rewards {

class CurrencyTracker;
class IEnergySettings;

class EnergyRegen final : public Di::IInitializable, public Di::IDisposable, public Data::IInitialEnergyRefresh {
public:
    // The remote commands wait for the first refresh.
    using Interfaces = Di::Interfaces<Data::IInitialEnergyRefresh>;
    static constexpr const char* NotificationId = "EnergyRegen";
    static constexpr int DefaultIntervalSeconds = 120;

    using PlayerRecord = Framework::Data::ISaveManager<Data::PlayerState>;
    using Deps = Di::Deps<PlayerRecord, CurrencyTracker, IEnergySettings, Engine::IClock, Engine::Timers,
                          Di::Optional<Framework::Core::IApplicationLifecycle>, Accounts::INotificationManager,
                          Di::Optional<Framework::Core::PlayerSessionData>,
                          Di::Optional<Framework::Core::IAnalyticsProvider>, Di::Optional<Framework::Core::Versioning>>;

    // Hears pause and resume from here on.
    EnergyRegen(std::shared_ptr<PlayerRecord> player, std::shared_ptr<CurrencyTracker> wallet,
                std::shared_ptr<IEnergySettings> settings, std::shared_ptr<Engine::IClock> clock,
                std::shared_ptr<Engine::Timers> timers,
                Di::Optional<Framework::Core::IApplicationLifecycle> lifecycle = {},
                std::shared_ptr<Accounts::INotificationManager> notifications = {},
                Di::Optional<Framework::Core::PlayerSessionData> session = {},
                Di::Optional<Framework::Core::IAnalyticsProvider> analytics = {},
                Di::Optional<Framework::Core::Versioning> versioning = {});
    ~EnergyRegen() override;

    // A tick at once, then a looped 1-second timer of game time runs EnergyTick; a scheduled
    // notice is cancelled.
    void Initialize() override;
    void Dispose() override;
    void EnergyTick();
    // Pause: schedule the "full" notice; resume: the session start, a tick (the offline
    // catch-up), and the notice cancelled.
    void OfflineEnergy(bool paused);
    // The interval minus the time since the running interval began; negative before a tick
    // catches up, longer than an interval when the clock was set back.
    std::chrono::duration<double> TimeRemaining() const;
    bool HasPerformedInitialRefresh() const override { return hasPerformedInitialRefresh_; }
    // The interval in use: the remote one, or the default when that is below 1.
    int IntervalSeconds() const;

private:
    double ElapsedSeconds() const;

    std::shared_ptr<PlayerRecord> player_;
    std::shared_ptr<CurrencyTracker> wallet_;
    std::shared_ptr<IEnergySettings> settings_;
    std::shared_ptr<Engine::IClock> clock_;
    std::shared_ptr<Engine::Timers> timers_;
    Di::Optional<Framework::Core::IApplicationLifecycle> lifecycle_;
    std::shared_ptr<Accounts::INotificationManager> notifications_;
    Di::Optional<Framework::Core::PlayerSessionData> session_;
    Di::Optional<Framework::Core::IAnalyticsProvider> analytics_;
    Di::Optional<Framework::Core::Versioning> versioning_;
    Framework::Core::IApplicationLifecycle::ListenerId pauseListener_ = 0;
    std::shared_ptr<Engine::Timer> timer_;
    bool hasPerformedInitialRefresh_ = false;
    mutable bool loggedBadInterval_ = false;
};

}  // namespace Pebblefen::Rewards
