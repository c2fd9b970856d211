#pragma once
// Number conversions that are defined for every input. A plain cast of a floating value that is
// not finite, or does not fit the target, is undefined behaviour; prices, progress bars and
// balances computed from saved or remote numbers go through this instead:
//
//   CheckedConvert<int>(4.9)        ->  4            (truncated toward zero)
//   CheckedConvert<int>(-4.9)       -> -4
//   CheckedConvert<int>(NaN or inf) ->  0
//   CheckedConvert<int>(1e30)       ->  INT_MAX      (clamped to the target's range)
//   CheckedConvert<float>(1e300)    ->  FLT_MAX
//   CheckedConvert<int>(int64 big)  ->  INT_MAX
#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

namespace Pebblefen::Framework::Core {

template <class To, class From>
    requires std::is_arithmetic_v<To> && std::is_arithmetic_v<From> &&
        (!std::is_same_v<To, bool>)&&(!std::is_same_v<From, bool>)constexpr To CheckedConvert(From value) noexcept {
        using Limits = std::numeric_limits<To>;
        if constexpr (std::is_floating_point_v<From>) {
            if (!std::isfinite(value)) return To{0};
            if constexpr (std::is_integral_v<To>) {
                // max() of a 64-bit type rounds up to 2^63 as a double, so ">=" also catches the
                // values just above the range; min() is a power of two and exact.
                if (value >= static_cast<From>(Limits::max())) return Limits::max();
                if (value <= static_cast<From>(Limits::lowest())) return Limits::lowest();
                return static_cast<To>(std::trunc(value));
            } else {
                if (value > static_cast<From>(Limits::max())) return Limits::max();
                if (value < static_cast<From>(Limits::lowest())) return Limits::lowest();
                return static_cast<To>(value);
            }
        } else if constexpr (std::is_integral_v<To>) {
            if (std::cmp_greater(value, Limits::max())) return Limits::max();
            if (std::cmp_less(value, Limits::lowest())) return Limits::lowest();
            return static_cast<To>(value);
        } else {
            return static_cast<To>(value);  // every integer lies within a floating type's range
        }
    }

}  // namespace Pebblefen::Framework::Core
