#pragma once
// The one formatter every amount, balance and countdown on screen goes through: shortened
// amounts with a magnitude suffix ("1.50K", "12.34M"), whole numbers grouped by thousands and
// time spans in three fixed shapes.
#include <chrono>
#include <cstdint>
#include <ratio>
#include <string>

namespace Pebblefen::Framework::Core {

// A signed time span in 100-nanosecond ticks; any std::chrono duration converts to it.
using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

class INumberFormatter {
public:
    virtual ~INumberFormatter() = default;

    virtual std::string ToKmb(double num, int decimalPlaces = 2, bool detailed = true) const = 0;
    virtual std::string FormatDuration(TimeSpan duration) const = 0;
    virtual std::string FormatDurationWithSeconds(TimeSpan duration) const = 0;
    // Grouped by thousands, no decimals, half away from zero: 1234567.5 -> "1,234,568".
    virtual std::string DecimalFormat(double num) const = 0;
};

}  // namespace Pebblefen::Framework::Core
