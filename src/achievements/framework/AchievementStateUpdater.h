#pragma once
// Counts the named statistics the achievements measure. Any feature fires
// Signal::IncrementLongStat {Id, Amount, ForceSave}; once the achievements are switched on
// (Initialize, from the enabled command) the updater adds the amount, names the achievements on
// that statistic (RefreshAchievementsSignal) and saves the record at most every two seconds of
// game time, or at once with ForceSave. Just before each such save OnAchievementStateChanged
// lets the tracker check completions and rolls. Increments fired before it is switched on are
// not counted.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "achievements/framework/RefreshAchievementsSignal.h"
#include "framework/core/EventHandlers.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Framework::Core {
class ITimeProvider;
}
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}

namespace Pebblefen::Achievements {

class AchievementState;
class AchievementSetCache;

class AchievementStateUpdater final : public Di::ITickable, public Di::IDisposable {
public:
    struct Signal {
        struct IncrementStat {
            std::string Id;
            bool ForceSave = false;
        };
        struct IncrementLongStat : IncrementStat {
            std::int64_t Amount = 1;
        };
    };

    static constexpr float AchievementStateSaveIntervalSecs = 2.0f;

    using Record = Framework::Data::ISaveManager<AchievementState>;
    using ListenerId = std::uint64_t;
    using Deps = Di::Deps<Record, AchievementSetCache, Di::SignalBus, Framework::Core::ITimeProvider>;

    AchievementStateUpdater(std::shared_ptr<Record> achievementData,
                            std::shared_ptr<AchievementSetCache> achievementSet, std::shared_ptr<Di::SignalBus> signals,
                            std::shared_ptr<Framework::Core::ITimeProvider> time);
    ~AchievementStateUpdater() override;

    // Statistics start counting.
    void Initialize();
    void Dispose() override;
    void Tick() override;
    bool IsSubscribed() const { return subscribed_; }

    ListenerId AddOnAchievementStateChanged(std::function<void(AchievementState&)> handler) {
        return stateChanged_.Add(std::move(handler));
    }
    void RemoveOnAchievementStateChanged(ListenerId id) { stateChanged_.Remove(id); }

    // The increment as the signal carries it (exposed for the benchmark).
    void Increment(const Signal::IncrementLongStat& signal);

private:
    void OnRefresh(const RefreshAchievementsSignal& signal);
    void SaveStep();

    std::shared_ptr<Record> achievementData_;
    std::shared_ptr<AchievementSetCache> achievementSet_;
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Framework::Core::ITimeProvider> time_;
    bool saveNeeded_ = false;
    bool subscribed_ = false;
    float lastCheck_ = 0;
    RefreshAchievementsSignal refresh_;
    bool refreshing_ = false;
    Framework::Core::EventHandlers<AchievementState&> stateChanged_;
    Di::Subscription increments_, refreshes_;
};

}  // namespace Pebblefen::Achievements
