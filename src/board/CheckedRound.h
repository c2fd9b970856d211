#pragma once
// Float to int for values the board computes from definitions and remote settings: rounded to
// the nearest integer with halves to even (or up, RoundUp); none for a value that is not finite
// or does not fit an int (a division by zero upstream, an absurd setting), so callers never
// convert garbage.
#include <climits>
#include <cmath>
#include <optional>

namespace Pebblefen::Board {

inline std::optional<int> RoundHalfEven(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    const double rounded = std::nearbyint(value);
    if (rounded < static_cast<double>(INT_MIN) || rounded > static_cast<double>(INT_MAX)) return std::nullopt;
    return static_cast<int>(rounded);
}

// The same, rounded up (towards positive infinity).
inline std::optional<int> RoundUp(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    const double rounded = std::ceil(value);
    if (rounded < static_cast<double>(INT_MIN) || rounded > static_cast<double>(INT_MAX)) return std::nullopt;
    return static_cast<int>(rounded);
}

}  // namespace Pebblefen::Board
