/*
 * Turns numbers and time spans into short display text. The two ToKmb overloads work as a pair:
 * one scales the number and hands back the long magnitude word, the other uses that word to find
 * the short one to append. The duration methods share Parts and differ in which parts they print.
 */
#include "core/NumberFormatter.h"

#include <cmath>
#include <cstdint>
#include <utility>

namespace Pebblefen::Core {
namespace {

// The parts of a span as whole days and the hours, minutes and seconds left over, each
// truncated toward zero (so a negative span has negative parts).
struct SpanParts {
    std::int64_t days, hours, minutes, seconds;
};

// Fractions of a second are dropped first. 183845 seconds give 2 days, 51 % 24 = 3 hours, 3064 %
// 60 = 4 minutes and 5 seconds.
SpanParts Parts(Framework::Core::TimeSpan duration) {
    const std::int64_t totalSeconds = std::chrono::duration_cast<std::chrono::seconds>(duration).count();
    return {totalSeconds / 86400, totalSeconds / 3600 % 24, totalSeconds / 60 % 60, totalSeconds % 60};
}

std::string N(std::int64_t value) { return std::to_string(value); }

struct Magnitude {
    double bound;
    int thousands;
    const char* longKey;
    const char* shortKey;
};

// Must stay ordered from largest to smallest, because ToKmb takes the first row whose bound is
// passed.
constexpr Magnitude kMagnitudes[] = {
    {999'999'999'999'999.0, 5, "QUADRILLION_LONG", "QUADRILLION_SHORT"},
    {999'999'999'999.0, 4, "TRILLION_LONG", "TRILLION_SHORT"},
    {999'999'999.0, 3, "BILLION_LONG", "BILLION_SHORT"},
    {999'999.0, 2, "MILLION_LONG", "MILLION_SHORT"},
    {999.0, 1, "THOUSAND_LONG", "THOUSAND_SHORT"},
};

}  // namespace

NumberFormatter::NumberFormatter(std::shared_ptr<Core::ILocalizedTextProvider> provider,
                                 Framework::Core::NumberCulture culture)
    : textProvider(std::move(provider)), culture_(std::move(culture)) {}

// The number of decimals depends on detailed alone; decimalPlaces is ignored.
std::string NumberFormatter::ToKmb(double num, std::string& magnitude, int /*decimalPlaces*/, bool detailed) const {
    const int decimals = detailed ? 2 : 1;
    for (const auto& m : kMagnitudes) {
        // The comparison is strict: 999 stays unshortened, while 999.5 already counts as
        // thousands. The second test does the same for negative numbers.
        if (num > m.bound || num < -m.bound) {
            magnitude = textProvider ? textProvider->GetLocalString(m.longKey) : std::string();
            return Framework::Core::NumberCulture::Invariant().Format(
                num, decimals, false, Framework::Core::NumberCulture::Rounding::HalfAwayFromZero, 3 * m.thousands);
        }
    }
    magnitude.clear();
    return Framework::Core::NumberCulture::Invariant().Format(num, decimals, false);
}

std::string NumberFormatter::ToKmb(double num, int decimalPlaces, bool detailed) const {
    std::string magnitude;
    std::string text = ToKmb(num, magnitude, decimalPlaces, detailed);
    if (magnitude.empty() || !textProvider) return text;
    for (const auto& m : kMagnitudes) {
        // The row is recovered by comparing words, so the long texts must differ from one another;
        // if two were equal, the larger magnitude's short word would be used.
        if (magnitude == textProvider->GetLocalString(m.longKey))
            return text + textProvider->GetLocalString(m.shortKey);
    }
    return text;
}

// Follows the culture given at construction, unlike ToKmb, which uses the invariant one.
std::string NumberFormatter::DecimalFormat(double num) const { return culture_.Format(num, 0, true); }

std::string NumberFormatter::FormatDuration(Framework::Core::TimeSpan duration) const {
    const auto p = Parts(duration);
    if (p.days < 1) {
        if (p.hours < 1) return N(p.minutes) + "M " + N(p.seconds) + "S";
        if (p.minutes < 1) return N(p.hours) + "H " + N(p.seconds) + "S";
        return N(p.hours) + "H " + N(p.minutes) + "M";
    }
    // Hours take precedence over minutes and seconds, so 183845 seconds read "2D 3H".
    if (p.hours >= 1) return N(p.days) + "D " + N(p.hours) + "H";
    if (p.minutes < 1) return N(p.days) + "D " + N(p.seconds) + "S";
    return N(p.days) + "D " + N(p.minutes) + "M";
}

// Zero parts below the largest one are kept: 172805 seconds give "2d 0h 0m 5s".
std::string NumberFormatter::FormatDurationWithSeconds(Framework::Core::TimeSpan duration) const {
    const auto p = Parts(duration);
    if (p.days < 1 && p.hours < 1) return N(p.minutes) + "m " + N(p.seconds) + "s";
    if (p.days < 1) return N(p.hours) + "h " + N(p.minutes) + "m " + N(p.seconds) + "s";
    return N(p.days) + "d " + N(p.hours) + "h " + N(p.minutes) + "m " + N(p.seconds) + "s";
}

std::string NumberFormatter::FormatDurationShort(Framework::Core::TimeSpan duration) {
    const auto p = Parts(duration);
    if (p.days < 1 && p.hours < 1) return N(p.minutes) + "m " + N(p.seconds) + "s";
    if (p.days < 1) return N(p.hours) + "h " + N(p.minutes) + "m " + N(p.seconds) + "s";
    return N(p.days) + "d " + N(p.hours) + "h " + N(p.minutes) + "m";
}

}  // namespace Pebblefen::Core
