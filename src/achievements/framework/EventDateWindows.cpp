/*
 * Reads the start and end texts of events and keeps, in list order, those whose window holds the
 * given time.
 */
#include "achievements/framework/EventDateWindows.h"

#include <string>

#include "data/LinkedDefinitions.h"
#include "platform/backend/ActiveEventsFeed.h"
#include "platform/base/Log.h"

namespace Pebblefen::Achievements {

std::optional<Engine::UtcTime> EventDateWindows::ParseDate(std::string_view text) {
    // 19 characters is the length of "2026-12-01T00:00:00", a text without a zone; the added Z
    // makes it universal time.
    if (text.size() == 19) return Backend::ActiveEventsFeed::ParseUtc(std::string(text) + "Z");
    return Backend::ActiveEventsFeed::ParseUtc(text);
}

EventList EventDateWindows::Active(const EventList& events, Engine::UtcTime time,
                                   std::optional<Data::AchievementEventType> eventType) {
    EventList out;
    for (const auto* e : events) {
        if (!e || (eventType && e->EventType != *eventType)) continue;
        const auto start = ParseDate(e->StartDate);
        const auto end = start ? ParseDate(e->EndDate) : std::nullopt;
        if (!start || !end) {
            Engine::Log::Error("Error parsing dates for event " + e->CachedName);
            continue;
        }
        // The end is exclusive: of two events where one ends as the next starts, just the later
        // one is active at that moment.
        if (*start <= time && time < *end) out.push_back(e);
    }
    return out;
}

}  // namespace Pebblefen::Achievements
