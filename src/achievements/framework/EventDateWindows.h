#pragma once
// Events active at a time by the date windows their definitions carry: StartDate <= time <
// EndDate. A date text is ISO 8601 ("2026-12-01T00:00:00Z"; without a zone it is read as
// universal time). An event whose dates do not read is logged ("Error parsing dates for event
// <name>") and counts as not active.
#include <optional>
#include <string_view>

#include "achievements/framework/IAchievementEventCache.h"

namespace Pebblefen::Achievements {

struct EventDateWindows {
    static std::optional<Engine::UtcTime> ParseDate(std::string_view text);
    // The events of `events` (in their order) active at `time`; with a kind, only that kind's.
    static EventList Active(const EventList& events, Engine::UtcTime time,
                            std::optional<Data::AchievementEventType> eventType = std::nullopt);
};

}  // namespace Pebblefen::Achievements
