#pragma once
// The records of the game's own event pipeline, as they are kept in "pending-events.json" and
// uploaded. Member names are the JSON keys. A member holding its type's default is left out of
// the JSON (an unset text, integer 0, float 0.0), so a parameter whose integer value is 0 is
// written as an empty value object:
//   {"key": "event_sequence", "value": {}}
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Pebblefen::Core {

// A parameter's value as handed in: the kind picks the member it is kept in; anything else
// (none) leaves all four unset.
using RawValue = std::variant<std::monostate, std::string, std::int32_t, float, double>;

struct EventParameterValue {
    std::optional<std::string> string_value;
    std::int32_t int_value = 0;
    float float_value = 0;
    double double_value = 0;

    static EventParameterValue From(const RawValue& value);
    bool operator==(const EventParameterValue&) const = default;
};

struct EventParameter {
    std::string key;
    EventParameterValue value;
    bool operator==(const EventParameter&) const = default;
};

struct DeviceInfo {
    std::string mobile_model_name;
    std::string operating_system;
    std::string language;                       // "en"
    std::int32_t time_zone_offset_seconds = 0;  // standard offset from UTC, without daylight saving
    bool operator==(const DeviceInfo&) const = default;
};

struct AppInfo {
    std::string version;
    std::string id;
    bool operator==(const AppInfo&) const = default;
};

struct EventPayload {
    std::int64_t event_timestamp = 0;  // microseconds since 1970-01-01T00:00:00Z
    std::string event_name;
    std::vector<EventParameter> event_params;
    std::vector<EventParameter> user_properties;
    std::string platform;
    std::optional<std::string> user_pseudo_id;  // unset until the installation id is known
    std::string firebase_id;
    DeviceInfo device;
    AppInfo app_info;
    bool operator==(const EventPayload&) const = default;
};

// "pending-events.json" that is not JSON of the pending file's shape.
class EventDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The upload's text: a JSON array of the records, in order.
std::string SerializeEvents(const std::vector<EventPayload>& events);
// The pending file's text: {"Events": [record, ...]}.
std::string SerializeEventData(const std::vector<EventPayload>& events);
// The records of a pending file's text; "{}" (or no list) gives none. Throws EventDataError.
std::vector<EventPayload> ParseEventData(std::string_view text);

}  // namespace Pebblefen::Core
