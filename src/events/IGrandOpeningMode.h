#pragma once
// What the event schedule asks of the grand-opening mode: a local schedule of events for new
// players, merged with part of the feed, and its early end by a completed event. GrandOpeningMode
// answers it; the schedule attaches what the mode reads of it (its cache, its resolution).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "events/ActiveEventRecord.h"
#include "platform/base/Clock.h"

namespace Pebblefen::Events {

// The grand opening's day numbers as one refresh sees them.
struct GrandOpeningDays {
    int CurrentDay = -1;
    Engine::UtcTime StartDate{};
    int WindDownDay = -1;
    Engine::UtcTime WindDownUntil{};
    Engine::UtcTime NewRunsUntil{};
};

// What the mode reads of the schedule that asks it (empty functions: nothing).
struct GrandOpeningScheduleAccess {
    // The cached records, in cache order.
    std::function<std::vector<ActiveEventRecord>()> CachedEvents;
    // Config names whose feed records always pass (the collections).
    std::function<std::vector<std::string>()> PassthroughConfigs;
    // The record resolves to an instance that is not completed, or whose effective config has a
    // bonus to follow.
    std::function<bool(const ActiveEventRecord&)> IsUnfinished;
};

class IGrandOpeningMode {
public:
    virtual ~IGrandOpeningMode() = default;
    // The schedule hands itself over when it is made, and takes itself back when it goes.
    virtual void Attach(GrandOpeningScheduleAccess /*access*/) {}
    // Whether the player gets the local schedule now; `days` filled when so.
    virtual bool IsInGrandOpeningMode(GrandOpeningDays& days) = 0;
    // Whether the player is on the grand-opening journey (analytics carry it).
    virtual bool IsInGrandOpeningJourney() = 0;
    // A player who will get the grand opening but has not started it.
    virtual bool IsAwaitingGrandOpeningStart() = 0;
    virtual bool IsGrandOpeningCohort() = 0;
    // The player's stored choice of exclusive events.
    virtual bool UseExclusiveEvents() = 0;
    // The local records of the days given.
    virtual std::vector<ActiveEventRecord> BuildGrandOpeningEvents(const GrandOpeningDays& days) = 0;
    // Whether a feed record passes into a grand-opening schedule.
    virtual bool IsGrandOpeningPassthrough(const ActiveEventRecord& record, bool exclusive) = 0;
    // Completions: a grand-opening row marked as ending the grand opening.
    virtual bool HasGrandOpeningEndedEarly() = 0;
    virtual bool IsGrandOpeningEndingConfig(const std::string& configName) = 0;
    virtual void MarkGrandOpeningEndedEarly() = 0;
    virtual void FireGrandOpeningAnalytics(const std::string& eventName, const std::string& reason) = 0;
};

}  // namespace Pebblefen::Events
