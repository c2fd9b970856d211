#pragma once
// Which timed achievement event of each kind runs at a time, which schedule instance it is, when
// an event's instance starts and ends, and which achievements make up an event's tracks. Every
// part of the achievements asks these through this interface; all times are universal time.
#include <string>
#include <vector>

#include "data/AchievementData.h"
#include "platform/base/Clock.h"

namespace Pebblefen::Data {
struct EventDataBase;
}

namespace Pebblefen::Achievements {

using EventList = std::vector<const Data::EventDataBase*>;

class IAchievementEventCache {
public:
    virtual ~IAchievementEventCache() = default;

    virtual bool TryGetActiveEvents(Engine::UtcTime time, Data::AchievementEventType eventType,
                                    EventList& activeEvents) = 0;
    virtual bool TryGetActiveEvent(Engine::UtcTime time, Data::AchievementEventType eventType,
                                   const Data::EventDataBase*& activeEvent) = 0;
    virtual bool TryGetActiveEvents(Engine::UtcTime time, EventList& activeEvents) = 0;
    // The event's free (false) or premium (true) track, in set order; the same list every call.
    virtual const Data::AchievementList& GetEventAchievements(const std::string& eventId, bool isPremium) = 0;
    // The instance of the event named `context`: its start (the maximum time when unknown) and
    // its end (the minimum time when unknown: an event gone from the cache ended long ago).
    virtual Engine::UtcTime GetContextStartDate(const std::string& context) = 0;
    virtual Engine::UtcTime GetContextEndDate(const std::string& context) = 0;
    virtual bool TryGetActiveInstanceId(Engine::UtcTime time, Data::AchievementEventType eventType,
                                        std::string& id) = 0;
};

}  // namespace Pebblefen::Achievements
