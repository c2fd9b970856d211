/*
 * Answers questions about running events by filtering the given event list through the date
 * windows on every call, so no result here goes stale. Lookups by type or time use the caller's
 * time, while those by context name go through ActiveNow and use the provider's clock. Free and
 * premium tracks come from the base class.
 */
#include "achievements/framework/AchievementEventCache.h"

#include "achievements/framework/EventDateWindows.h"
#include "data/LinkedDefinitions.h"
#include "framework/core/ITimeProvider.h"

namespace Pebblefen::Achievements::Tesk {

AchievementEventCache::AchievementEventCache(std::shared_ptr<Data::AchievementSet> achievementSet, EventList events,
                                             std::shared_ptr<Framework::Core::ITimeProvider> timeProvider)
    : AbstractAchievementEventCache(std::move(achievementSet)),
      events_(std::move(events)),
      timeProvider_(std::move(timeProvider)) {}

// The output list is replaced in either case, so it is empty when the result is false.
bool AchievementEventCache::TryGetActiveEvents(Engine::UtcTime time, Data::AchievementEventType eventType,
                                               EventList& activeEvents) {
    activeEvents = EventDateWindows::Active(events_, time, eventType);
    return !activeEvents.empty();
}

bool AchievementEventCache::TryGetActiveEvent(Engine::UtcTime time, Data::AchievementEventType eventType,
                                              const Data::EventDataBase*& activeEvent) {
    EventList active = EventDateWindows::Active(events_, time, eventType);
    // With several events active at once the first in the list wins; with none the output is set
    // to null.
    activeEvent = active.empty() ? nullptr : active.front();
    return activeEvent != nullptr;
}

bool AchievementEventCache::TryGetActiveEvents(Engine::UtcTime time, EventList& activeEvents) {
    activeEvents = EventDateWindows::Active(events_, time);
    return !activeEvents.empty();
}

// Returns null for a context that is unknown or not running now. The pointer leads to the event
// definition, so it outlives the temporary list.
const Data::EventDataBase* AchievementEventCache::ActiveNow(const std::string& context) const {
    for (const auto* e : EventDateWindows::Active(events_, timeProvider_->Now()))
        if (e->CachedName == context) return e;
    return nullptr;
}

Engine::UtcTime AchievementEventCache::GetContextStartDate(const std::string& context) {
    const auto* e = ActiveNow(context);
    // A context that is not running gets the latest possible start, and below the earliest
    // possible end, so it compares as not begun and already over. The dereference relies on active
    // events having readable dates.
    return e ? *EventDateWindows::ParseDate(e->StartDate) : Engine::UtcTime::max();
}

Engine::UtcTime AchievementEventCache::GetContextEndDate(const std::string& context) {
    const auto* e = ActiveNow(context);
    return e ? *EventDateWindows::ParseDate(e->EndDate) : Engine::UtcTime::min();
}

bool AchievementEventCache::TryGetActiveInstanceId(Engine::UtcTime time, Data::AchievementEventType eventType,
                                                   std::string& id) {
    // Candidates are the events running by the provider's clock; `time` then rules out those
    // ending at or before it. With an end of 10:00, a time of 09:59 matches and 10:00 does not. On
    // false, `id` keeps its old value.
    for (const auto* e : EventDateWindows::Active(events_, timeProvider_->Now(), eventType)) {
        if (*EventDateWindows::ParseDate(e->EndDate) > time) {
            id = e->CachedName;
            return true;
        }
    }
    return false;
}

}  // namespace Pebblefen::Achievements::Tesk
