/*
 * Keeps the resolved events in a map by kind and answers lookups from it, so a lookup does not go
 * back to the schedule. Every trigger leads to RefreshActiveEvents, which starts Refresh as a
 * scheduler task; Refresh builds a new map, swaps it in and then fires the signal. Lookups go
 * through Active (by kind and time) or Named (by cached name). An empty scheduledEvents_ means
 * that no refresh has finished yet, which differs from a loaded map without events.
 */
#include "achievements/AchievementEventCache.h"

#include <stdexcept>

#include "data/LinkedDefinitions.h"
#include "events/EventSchedule.h"
#include "framework/core/IApplicationLifecycle.h"
#include "framework/core/IntervalTimers.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"

namespace Pebblefen::Achievements {

AchievementEventCache::AchievementEventCache(std::shared_ptr<Data::AchievementSet> achievementSet,
                                             std::shared_ptr<Events::EventSchedule> eventSchedule,
                                             std::shared_ptr<Async::Scheduler> scheduler,
                                             std::shared_ptr<Di::SignalBus> signals,
                                             Di::Optional<Framework::Core::IntervalTimers> timers,
                                             Di::Optional<Framework::Core::IApplicationLifecycle> lifecycle)
    : AbstractAchievementEventCache(std::move(achievementSet)),
      eventSchedule_(std::move(eventSchedule)),
      scheduler_(std::move(scheduler)),
      signals_(std::move(signals)),
      timers_(std::move(timers)),
      lifecycle_(std::move(lifecycle)) {
    // The schedule and the scheduler are used unchecked, so they are required here. The signal
    // bus, timers and lifecycle are tested before use; without them the refreshes they would cause
    // simply do not happen.
    if (!eventSchedule_ || !scheduler_) throw std::invalid_argument("AchievementEventCache needs the event schedule");
}

AchievementEventCache::~AchievementEventCache() { Dispose(); }

void AchievementEventCache::Initialize() {
    Engine::Log::Info("[AchievementEventCache] Initialize");
    RefreshActiveEvents();
    // The callback captures this, so the returned handle is kept for Dispose to remove it. A
    // handle of 0 means nothing is registered.
    if (timers_) minuteListener_ = timers_->AddOnOneMinute([this] { RefreshActiveEvents(); });
    if (lifecycle_)
        pauseListener_ = lifecycle_->AddOnApplicationPaused([this](bool paused) {
            if (!paused) RefreshActiveEvents();
        });
    if (signals_)
        completion_ =
            signals_->Subscribe<Events::EventSchedule::CompletionRecordedSignal>([this] { RefreshActiveEvents(); });
}

// The subscriptions end with the cache (its container may be rebuilt while the timers live on).
void AchievementEventCache::Dispose() {
    completion_ = {};
    if (timers_ && minuteListener_) timers_->RemoveOnOneMinute(minuteListener_);
    if (lifecycle_ && pauseListener_) lifecycle_->RemoveOnApplicationPaused(pauseListener_);
    // Zeroed handles let Dispose run twice, once by an outside call and once from the destructor,
    // without removing a listener a second time.
    minuteListener_ = pauseListener_ = 0;
}

void AchievementEventCache::RefreshActiveEvents() {
    // The cache comes in as a parameter, not a capture: the coroutine can outlive the local lambda
    // object, and captures would die with that object, while parameters are copied into the
    // coroutine's frame.
    auto run = [](AchievementEventCache* self) -> Async::Task<void> {
        try {
            co_await self->Refresh();
        } catch (const std::exception& e) {
            // The map stays as it was; the next tick, resume or completion tries again.
            Engine::Log::Error(std::string("[AchievementEventCache] The refresh failed: ") + e.what());
        }
    };
    scheduler_->Start(run(this), Async::Lifetime(alive_), "AchievementEventCache.Refresh");
}

Async::Task<void> AchievementEventCache::Refresh() {
    Engine::Log::Info("[AchievementEventCache] RefreshActiveEvents");
    // Lookups made while this awaits still see the previous map. The new one is built in a local,
    // so an exception here leaves scheduledEvents_ untouched.
    auto resolved = co_await eventSchedule_->GetActiveResolvedEvents<Data::EventDataBase>();
    std::map<Data::AchievementEventType, Resolved> map;
    for (auto& event : resolved) {
        // An entry without a config has no kind to be filed under. Skipping it also means every
        // stored event has a non-null Config, which the lookups hand out.
        if (!event.Config) continue;
        Engine::Log::Info("[Event Schedule] " + Data::ToString(event.Config->EventType) + ": " +
                          event.EffectiveInstanceId);
        // Assigning through the index replaces an earlier entry: if A and then B arrive with the
        // same kind, only B stays. The log line above must come first, as the move may empty the
        // event's strings.
        map[event.Config->EventType] = std::move(event);
    }
    // Even an empty map counts as loaded. The swap comes before the signal so that listeners who
    // query the cache at once get the new events.
    scheduledEvents_ = std::move(map);
    if (signals_) signals_->Fire(EventsRefreshedSignal{});
}

Async::Task<bool> AchievementEventCache::WaitUntilLoaded(double timeoutSeconds) {
    double waited = 0;
    constexpr double step = 0.05;
    while (!IsLoaded() && waited < timeoutSeconds) {
        co_await scheduler_->RealDelay(step);
        waited += step;
    }
    co_return IsLoaded();
}

// Null when nothing is loaded, the kind is absent or its event has ended. The end is exclusive: at
// exactly EndDate the event no longer counts. The pointer leads into the map, so it must not be
// kept across a refresh.
const AchievementEventCache::Resolved* AchievementEventCache::Active(Engine::UtcTime time,
                                                                     Data::AchievementEventType eventType) const {
    if (!scheduledEvents_) return nullptr;
    auto it = scheduledEvents_->find(eventType);
    if (it == scheduledEvents_->end() || !(time < it->second.Record.EndDate)) return nullptr;
    return &it->second;
}

// Takes no time, so an event past its end is still found until a refresh drops it. If two kinds
// share a cached name, the first in the map's key order is returned.
const AchievementEventCache::Resolved* AchievementEventCache::Named(const std::string& context) const {
    if (!scheduledEvents_) return nullptr;
    for (const auto& [type, event] : *scheduledEvents_)
        if (event.Config && event.Config->CachedName == context) return &event;
    return nullptr;
}

// The list gets at most one entry, as the map holds one event per kind. The result tells only
// whether the cache is loaded: true with an empty list means that no event of this kind is
// running.
bool AchievementEventCache::TryGetActiveEvents(Engine::UtcTime time, Data::AchievementEventType eventType,
                                               EventList& activeEvents) {
    activeEvents.clear();
    if (const auto* e = Active(time, eventType)) activeEvents.push_back(e->Config);
    return IsLoaded();
}

// As with the list form, true does not promise an event; callers must test activeEvent for null.
bool AchievementEventCache::TryGetActiveEvent(Engine::UtcTime time, Data::AchievementEventType eventType,
                                              const Data::EventDataBase*& activeEvent) {
    const auto* e = Active(time, eventType);
    activeEvent = e ? e->Config : nullptr;
    return IsLoaded();
}

bool AchievementEventCache::TryGetActiveEvents(Engine::UtcTime time, EventList& activeEvents) {
    activeEvents.clear();
    if (scheduledEvents_)
        for (const auto& [type, event] : *scheduledEvents_)
            if (time < event.Record.EndDate) activeEvents.push_back(event.Config);
    return IsLoaded();
}

// An unknown name, or a cache not yet loaded, gives the latest possible time, so the context looks
// as if it had not started.
Engine::UtcTime AchievementEventCache::GetContextStartDate(const std::string& context) {
    const auto* e = Named(context);
    return e ? e->Record.StartDate : Engine::UtcTime::max();
}

// The counterpart of the start date: an unknown name gives the earliest possible time, so the
// context looks already over.
Engine::UtcTime AchievementEventCache::GetContextEndDate(const std::string& context) {
    const auto* e = Named(context);
    return e ? e->Record.EndDate : Engine::UtcTime::min();
}

bool AchievementEventCache::TryGetActiveInstanceId(Engine::UtcTime time, Data::AchievementEventType eventType,
                                                   std::string& id) {
    const auto* e = Active(time, eventType);
    id = e ? e->EffectiveInstanceId : std::string();
    return IsLoaded();
}

}  // namespace Pebblefen::Achievements
