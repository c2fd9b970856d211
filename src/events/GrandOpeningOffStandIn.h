#pragma once
// The grand-opening mode as with its remote setting off: nobody is in it or waiting for it, no
// feed record passes into it, and no completion ends it. The schedule then works on the feed
// alone. Bound by the events' user-interface install until the grand-opening mode comes, which
// binds its own service under IGrandOpeningMode and deletes this file.
#include "events/IGrandOpeningMode.h"

namespace Pebblefen::Events {

class GrandOpeningOffStandIn final : public IGrandOpeningMode {
public:
    bool IsInGrandOpeningMode(GrandOpeningDays&) override { return false; }
    bool IsInGrandOpeningJourney() override { return false; }
    bool IsAwaitingGrandOpeningStart() override { return false; }
    bool IsGrandOpeningCohort() override { return false; }
    bool UseExclusiveEvents() override { return false; }
    std::vector<ActiveEventRecord> BuildGrandOpeningEvents(const GrandOpeningDays&) override { return {}; }
    bool IsGrandOpeningPassthrough(const ActiveEventRecord&, bool) override { return false; }
    bool HasGrandOpeningEndedEarly() override { return false; }
    bool IsGrandOpeningEndingConfig(const std::string&) override { return false; }
    void MarkGrandOpeningEndedEarly() override {}
    void FireGrandOpeningAnalytics(const std::string&, const std::string&) override {}
};

}  // namespace Pebblefen::Events
