/*
 * Opens or continues the shared window and returns what is left of it, never below zero.
 */
#include "framework/data/PauseFlushBudget.h"

namespace Pebblefen::Framework::Data {

std::chrono::milliseconds PauseFlushBudget::Remaining(Engine::UtcTime now) {
    if (!windowStart_ || now < *windowStart_ || now - *windowStart_ > NewPauseGap) windowStart_ = now;
    // Rounds up, so a remainder under a millisecond still counts as 1 ms, not zero.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*windowStart_ + Budget - now);
    return left > std::chrono::milliseconds::zero() ? left : std::chrono::milliseconds::zero();
}

}  // namespace Pebblefen::Framework::Data
