#pragma once
// Points in time as ISO 8601 round-trip text, the form the cloud sync marks are kept in:
// "2027-01-15T08:30:05.1234567Z" (seven fractional digits, then the UTC designator), or with an
// offset ("...+02:00") when written elsewhere. Text without either is local time.
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Clock.h"

namespace Pebblefen::Framework::Data {

class RoundTripTime {
public:
    // Always UTC, always seven fractional digits; finer parts of `time` are dropped.
    static std::string Format(Engine::UtcTime time);
    // Date, "T", time with 0 to 7 fractional digits, then "Z", "+hh:mm", "-hh:mm" or nothing
    // (local time); none for anything else.
    static std::optional<Engine::UtcTime> Parse(std::string_view text);
};

}  // namespace Pebblefen::Framework::Data
