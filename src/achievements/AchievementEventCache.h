#pragma once
// The game's achievement event cache: it mirrors the event schedule. The running events are the
// schedule's listed instances of achievement events, resolved through their bonus chains, one
// per kind (the last listed wins); an instance counts until its end, from the moment it is
// listed. It refreshes at start, every minute, on resume and whenever the schedule saved a
// completed instance (so the bonus takes over at once), and fires EventsRefreshedSignal after
// each refresh. Until its first refresh it holds no event: every Try... answers false.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "achievements/framework/AbstractAchievementEventCache.h"
#include "events/ResolvedScheduledEvent.h"
#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"

namespace Async {
class Scheduler;
}
namespace Di {
class SignalBus;
}
namespace Pebblefen::Framework::Core {
class IApplicationLifecycle;
class IntervalTimers;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Events {
class EventSchedule;
}

namespace Pebblefen::Achievements {

class AchievementEventCache final : public AbstractAchievementEventCache,
                                    public Di::IInitializable,
                                    public Di::IDisposable {
public:
    struct EventsRefreshedSignal {};

    using Interfaces = Di::Interfaces<IAchievementEventCache>;
    using Deps =
        Di::Deps<Data::AchievementSet, Events::EventSchedule, Async::Scheduler, Di::SignalBus,
                 Di::Optional<Framework::Core::IntervalTimers>, Di::Optional<Framework::Core::IApplicationLifecycle>>;

    AchievementEventCache(std::shared_ptr<Data::AchievementSet> achievementSet,
                          std::shared_ptr<Events::EventSchedule> eventSchedule,
                          std::shared_ptr<Async::Scheduler> scheduler, std::shared_ptr<Di::SignalBus> signals,
                          Di::Optional<Framework::Core::IntervalTimers> timers = {},
                          Di::Optional<Framework::Core::IApplicationLifecycle> lifecycle = {});
    ~AchievementEventCache() override;

    void Initialize() override;
    void Dispose() override;

    // Starts one refresh and returns at once.
    void RefreshActiveEvents();
    // True at once when loaded; else waits for the first refresh or `timeoutSeconds` (real
    // time), whichever comes first, and tells which it was.
    Async::Task<bool> WaitUntilLoaded(double timeoutSeconds);
    bool IsLoaded() const { return scheduledEvents_.has_value(); }

    bool TryGetActiveEvents(Engine::UtcTime time, Data::AchievementEventType eventType,
                            EventList& activeEvents) override;
    bool TryGetActiveEvent(Engine::UtcTime time, Data::AchievementEventType eventType,
                           const Data::EventDataBase*& activeEvent) override;
    bool TryGetActiveEvents(Engine::UtcTime time, EventList& activeEvents) override;
    Engine::UtcTime GetContextStartDate(const std::string& context) override;
    Engine::UtcTime GetContextEndDate(const std::string& context) override;
    bool TryGetActiveInstanceId(Engine::UtcTime time, Data::AchievementEventType eventType, std::string& id) override;

private:
    using Resolved = Events::ResolvedScheduledEvent<Data::EventDataBase>;
    Async::Task<void> Refresh();
    const Resolved* Active(Engine::UtcTime time, Data::AchievementEventType eventType) const;
    const Resolved* Named(const std::string& context) const;

    std::shared_ptr<Events::EventSchedule> eventSchedule_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Di::SignalBus> signals_;
    Di::Optional<Framework::Core::IntervalTimers> timers_;
    Di::Optional<Framework::Core::IApplicationLifecycle> lifecycle_;
    std::optional<std::map<Data::AchievementEventType, Resolved>> scheduledEvents_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::uint64_t minuteListener_ = 0, pauseListener_ = 0;
    Di::Subscription completion_;
};

}  // namespace Pebblefen::Achievements
