#pragma once
// The shops' daily boundary: the daily stock, the ad-refresh count and the shop timers restart at
// 08:00 universal time.
#include <chrono>

#include "framework/data/ISaveData.h"
#include "platform/base/Clock.h"

namespace Pebblefen::Shop {

inline constexpr std::chrono::hours kDailyRefreshHour{8};

// A clock reading in the saved records' resolution. Compare saved times only with converted ones:
// the saved minimum does not fit the clock's finer resolution.
inline Framework::Data::SaveTime ToSaveTime(Engine::UtcTime time) {
    return std::chrono::floor<std::chrono::milliseconds>(time);
}

// Today's 08:00, or yesterday's when `now` is earlier (at exactly 08:00 it is today's).
inline Engine::UtcTime LastDailyRefresh(Engine::UtcTime now) {
    const auto boundary = std::chrono::floor<std::chrono::days>(now) + kDailyRefreshHour;
    return now < boundary ? boundary - std::chrono::days(1) : boundary;
}

// Today's 08:00, or tomorrow's when `now` is later (at exactly 08:00 it is today's).
inline Engine::UtcTime NextDailyRefresh(Engine::UtcTime now) {
    const auto boundary = std::chrono::floor<std::chrono::days>(now) + kDailyRefreshHour;
    return now > boundary ? boundary + std::chrono::days(1) : boundary;
}

}  // namespace Pebblefen::Shop
