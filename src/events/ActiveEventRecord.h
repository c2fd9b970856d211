#pragma once
// One record of the event feed and the feed's reply, as "getActiveEventsV3" answers:
//
//   {"Events": [{"Id": "BatsRewardTrackEvent__s1", "StartDate": "2026-12-01T00:00:00.000Z",
//                "EndDate": "2026-12-29T00:00:00.000Z", "GrandOpening": null}]}
//
// Member names are matched without regard to case; dates are ISO 8601 date-times in UTC. The
// same record type holds the local records of the grand-opening schedule (no tag).
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Clock.h"

namespace Pebblefen::Events {

// A feed reply that cannot be read: no "Events" list, a record that is not an object, a date
// that is not a date-time.
class FeedReplyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ActiveEventRecord {
    static constexpr const char* GrandOpeningPassthrough = "passthrough";
    static constexpr const char* GrandOpeningExclusive = "exclusive";

    std::string Id;  // config name, "__", suffix
    Engine::UtcTime StartDate;
    Engine::UtcTime EndDate;                  // the instance runs while now < EndDate
    std::optional<std::string> GrandOpening;  // the backend's grand-opening tag; none for most

    bool IsExclusive() const { return GrandOpening && *GrandOpening == GrandOpeningExclusive; }
    bool operator==(const ActiveEventRecord&) const = default;
};

struct ActiveEvents {
    std::vector<ActiveEventRecord> Events;

    // Reads a reply (its JSON text, or the JSON read from it); throws FeedReplyError when it
    // holds no "Events" list (null: a reply without data) or a record does not read.
    static ActiveEvents Parse(std::string_view jsonText);
    static ActiveEvents FromJson(const nlohmann::json& reply);
};

}  // namespace Pebblefen::Events
