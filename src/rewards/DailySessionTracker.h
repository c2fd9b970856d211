#pragma once
// The daily session: once the achievements' stats count (IAchievementsProgress), the player
// record is stamped with the time the game was last seen running (at the start, once a minute, on
// every resume) and each new day in universal time on which the game runs is announced
// (NewDaySignal: the achievements add one to their stat "DailySession"). After the weekly reset
// of the stats the stamp is cleared first, so the current day counts again at once in the new
// week. The welcome-back gift measures the
// player's absence from the stamp.
#include <memory>

#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"

namespace Di {
class SignalBus;
}  // namespace Di
namespace Pebblefen::Framework::Core {
class IApplicationLifecycle;
class ITimeProvider;
class IntervalTimers;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Data {
class PlayerState;
}  // namespace Pebblefen::Data

namespace Pebblefen::Rewards {

class IAchievementsProgress;

class DailySessionTracker final : public Di::IInitializable, public Di::IDisposable {
public:
    static constexpr const char* StatId = "DailySession";
    // A new day in universal time on which the game runs (the achievements' stat StatId).
    struct NewDaySignal {};

    using PlayerRecord = Framework::Data::ISaveManager<Data::PlayerState>;
    // Without a clock or the achievements' progress (a test's containers) it stays inert;
    // without the interval timers it has no minute tick.
    using Deps = Di::Deps<PlayerRecord, Di::Optional<Framework::Core::ITimeProvider>, Di::SignalBus,
                          Framework::Core::IntervalTimers, Di::Optional<Framework::Core::IApplicationLifecycle>,
                          Di::Optional<IAchievementsProgress>>;
    DailySessionTracker(std::shared_ptr<PlayerRecord> player, Di::Optional<Framework::Core::ITimeProvider> time,
                        std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Framework::Core::IntervalTimers> timers,
                        Di::Optional<Framework::Core::IApplicationLifecycle> lifecycle = {},
                        Di::Optional<IAchievementsProgress> achievements = {});
    ~DailySessionTracker() override;

    // Hears the achievements' start and refresh, the resume and the one-minute tick.
    void Initialize() override;
    void Dispose() override;

    // The daily-session step: nothing before the achievements started; else counts a new day
    // and stamps the record (saved at once).
    void Refresh();
    bool IsInited() const { return isInited_; }

private:
    std::shared_ptr<PlayerRecord> player_;
    Di::Optional<Framework::Core::ITimeProvider> time_;
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Framework::Core::IntervalTimers> timers_;
    Di::Optional<Framework::Core::IApplicationLifecycle> lifecycle_;
    Di::Optional<IAchievementsProgress> achievements_;
    std::uint64_t startedListener_ = 0, resetListener_ = 0, pauseListener_ = 0, minuteListener_ = 0;
    bool isInited_ = false;
};

}  // namespace Pebblefen::Rewards
