/*
 * Reads elapsed time from the steady clock and universal time from the system clock, and moves
 * both readings of a manual clock by one step.
 */
#include "platform/base/Clock.h"

namespace Engine {

double SystemClock::MonotonicSeconds() const {
    using namespace std::chrono;
    // Set by the first call in the process, so that call reads about zero and every SystemClock
    // shares the same start.
    static const auto start = steady_clock::now();
    return duration<double>(steady_clock::now() - start).count();
}

UtcTime SystemClock::UtcNow() const { return std::chrono::system_clock::now(); }

ManualClock::ManualClock(UtcTime start) : utc_(start) {}

void ManualClock::Advance(double seconds) {
    monotonic_ += seconds;
    utc_ += std::chrono::duration_cast<UtcTime::duration>(std::chrono::duration<double>(seconds));
}

}  // namespace Engine
