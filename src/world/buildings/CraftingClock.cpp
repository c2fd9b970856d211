/*
 * Does the time arithmetic for crafting queues, changing nothing but the queue handed to Advance.
 * Advance spends one budget of seconds along the queue and reports finished positions without
 * removing them, so those indices hold only until the caller edits the queue. The other functions
 * turn a time into a price or a whole number, clamping at the largest int.
 */
#include "world/buildings/CraftingClock.h"

#include <climits>
#include <cmath>

#include "board/CheckedRound.h"

namespace Pebblefen::World::CraftingClock {

namespace {

// A finite saved time truncated to whole seconds, through the board's checked conversion.
std::optional<int> Truncated(double seconds) { return Board::RoundHalfEven(std::trunc(seconds)); }

}  // namespace

std::vector<std::size_t> Advance(std::vector<Data::CraftingRecipeState>& queue, int secondsElapsed,
                                 const std::vector<bool>& skip) {
    std::vector<std::size_t> finished;
    // With 25 seconds over jobs of 10 and 30, the first drops to -15 and is finished, 15 seconds
    // pass on, and the second keeps 15.
    for (std::size_t i = 0; i < queue.size(); ++i) {
        if (i < skip.size() && skip[i]) continue;
        auto& job = queue[i];
        // A NaN would fail both comparisons below and never be reported as finished.
        if (!std::isfinite(job.TimeRemainingSeconds)) job.TimeRemainingSeconds = 0;
        const float t = job.TimeRemainingSeconds;
        if (t > 0 && secondsElapsed > 0) {
            job.TimeRemainingSeconds = t - static_cast<float>(secondsElapsed);
            // A job of more than the largest int seconds takes every second there is.
            const int used = Truncated(t).value_or(INT_MAX);
            secondsElapsed = used >= secondsElapsed ? 0 : secondsElapsed - used;
        }
        if (job.TimeRemainingSeconds <= 0) finished.push_back(i);
    }
    return finished;
}

int RushCost(float secondsRemaining) {
    if (std::isnan(secondsRemaining) || secondsRemaining <= 0) return 1;
    // Rounding up charges each started block: 120 seconds cost 1, 121 cost 2.
    const auto coins = Board::RoundHalfEven(std::ceil(static_cast<double>(secondsRemaining) / RushSecondsPerCoin));
    if (!coins) return INT_MAX;
    return *coins < 1 ? 1 : *coins;
}

int OfflineSeconds(std::chrono::milliseconds span) {
    // The comparison is in milliseconds: 1000 gives 0, 1001 gives 1.
    if (span <= std::chrono::seconds(OfflineThresholdSeconds)) return 0;
    const auto whole = std::chrono::duration_cast<std::chrono::seconds>(span).count();
    return whole > INT_MAX ? INT_MAX : static_cast<int>(whole);
}

int WholeSecondsLeft(float secondsRemaining) {
    if (!std::isfinite(secondsRemaining) || secondsRemaining <= 0)
        return std::isinf(secondsRemaining) && secondsRemaining > 0 ? INT_MAX : 0;
    return Truncated(secondsRemaining).value_or(INT_MAX);
}

}  // namespace Pebblefen::World::CraftingClock
