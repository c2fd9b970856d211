/*
 * Writes a moment as UTC text with seven decimals and reads such text back, also with fewer
 * decimals, with a numeric offset or with no zone. Format and Parse both count in ticks of 100 ns,
 * the value of the seventh decimal. Parse checks the fixed date and time part first, then the
 * fraction, then the zone, and gives an empty result as soon as a part doesn't fit.
 */
#include "framework/data/RoundTripTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace Pebblefen::Framework::Data {

namespace {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

// Reads exactly `count` digits at `at`.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t count) {
    // Text that ends too early gives none, so callers needn't test the length first.
    if (at + count > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

std::string RoundTripTime::Format(Engine::UtcTime time) {
    const auto ticks = std::chrono::floor<Ticks>(time.time_since_epoch());
    // Floor, not truncation, keeps the time of day positive before 1970: one tick before the epoch
    // is day -1 at 23:59:59.9999999.
    const auto day = std::chrono::floor<std::chrono::days>(ticks);
    const std::chrono::year_month_day date{std::chrono::sys_days(day)};
    const std::chrono::hh_mm_ss<Ticks> clock{ticks - day};
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%07lldZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()), static_cast<long long>(clock.subseconds().count()));
    return text;
}

std::optional<Engine::UtcTime> RoundTripTime::Parse(std::string_view text) {
    // yyyy-MM-ddTHH:mm:ss
    const auto year = Digits(text, 0, 4), month = Digits(text, 5, 2), mday = Digits(text, 8, 2);
    const auto hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
    if (!year || !month || !mday || !hour || !minute || !second) return std::nullopt;
    // The digit reads above prove at least 19 characters, so these indexes and the later substr
    // are in range.
    if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':') return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(*year), std::chrono::month(static_cast<unsigned>(*month)),
                                           std::chrono::day(static_cast<unsigned>(*mday))};
    // ok() refuses dates such as 30 February; a leap second written as 60 is refused too.
    if (!date.ok() || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;

    std::size_t at = 19;
    Ticks fraction{0};
    if (at < text.size() && text[at] == '.') {
        ++at;
        std::size_t digits = 0;
        std::int64_t value = 0;
        // An eighth decimal is not consumed, so it ends up in the zone text and the whole parse
        // fails.
        while (at < text.size() && text[at] >= '0' && text[at] <= '9' && digits < 7) {
            value = value * 10 + (text[at] - '0');
            ++at;
            ++digits;
        }
        if (digits == 0) return std::nullopt;
        // Scales to seven places: .25 is read as 25 with two digits and becomes 2,500,000 ticks, a
        // quarter of a second.
        for (std::size_t i = digits; i < 7; ++i) value *= 10;
        fraction = Ticks(value);
    }
    const auto local = std::chrono::sys_days(date).time_since_epoch() + std::chrono::hours(*hour) +
                       std::chrono::minutes(*minute) + std::chrono::seconds(*second) + fraction;

    std::chrono::seconds offset{0};
    const std::string_view zone = text.substr(at);
    if (zone == "Z") {
    } else if (zone.size() == 6 && (zone[0] == '+' || zone[0] == '-') && zone[3] == ':') {
        const auto hours = Digits(zone, 1, 2), minutes = Digits(zone, 4, 2);
        if (!hours || !minutes || *hours > 14 || *minutes > 59) return std::nullopt;
        offset = std::chrono::hours(*hours) + std::chrono::minutes(*minutes);
        if (zone[0] == '-') offset = -offset;
    } else if (zone.empty()) {
        // Local time: the zone's offset at that moment, as the C library knows it.
        std::tm parts{};
        parts.tm_year = *year - 1900;
        parts.tm_mon = *month - 1;
        parts.tm_mday = *mday;
        parts.tm_hour = *hour;
        parts.tm_min = *minute;
        parts.tm_sec = *second;
        // Lets mktime find out whether summer time applies.
        parts.tm_isdst = -1;
        const std::time_t asLocal = std::mktime(&parts);
        // Reads the same clock fields as if they were UTC; the difference is the offset east of
        // UTC. At UTC+2, 12:00 gives 12:00 minus 10:00, so 7200 s.
        const std::time_t asUtc = timegm(&parts);
        offset = std::chrono::seconds(asUtc - asLocal);
    } else {
        return std::nullopt;
    }
    // Clock time minus offset is UTC: 12:00+02:00 becomes 10:00.
    return Engine::UtcTime(std::chrono::duration_cast<Engine::UtcTime::duration>(local - offset));
}

}  // namespace Pebblefen::Framework::Data
