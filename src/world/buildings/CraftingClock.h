#pragma once
// The crafting buildings' clock, as plain functions over a saved queue: time flows through the
// queue (a job takes the whole seconds it still needs and passes the rest on, so once the seconds
// are used up the later jobs wait), the rush price of a job, and the offline span credited after
// a load or a resume.
//
// A saved time that is not a finite number (a damaged file) never turns into an undefined
// integer: such a job counts as finished, since its requirements were paid when it started.
#include <chrono>
#include <cstddef>
#include <vector>

#include "data/records/CraftingBuildingState.h"

namespace Pebblefen::World::CraftingClock {

// Jobs shorter than this many seconds away are not credited: an offline span of exactly one
// second credits nothing.
inline constexpr int OfflineThresholdSeconds = 1;
// One rush coin per started two minutes.
inline constexpr float RushSecondsPerCoin = 120;
inline constexpr std::size_t VisibleQueueRows = 3;

// Advances the jobs `skip` does not exclude, in queue order, by `secondsElapsed` (see above) and
// returns the positions of the jobs now finished (0 or fewer seconds left), in queue order.
std::vector<std::size_t> Advance(std::vector<Data::CraftingRecipeState>& queue, int secondsElapsed,
                                 const std::vector<bool>& skip = {});

// The larger of 1 and the remaining seconds divided by 120, rounded up; 1 for a finished job or
// a time that is not a number, the largest int for one beyond it.
int RushCost(float secondsRemaining);

// The whole seconds of an offline span to credit: none up to the threshold, the span's whole
// seconds above it, clamped to the largest int (a first start after installation, when the last
// time online is the minimum date).
int OfflineSeconds(std::chrono::milliseconds span);

// The seconds a job still needs, as a whole number for its queue row (truncated; 0 for a time
// that is not a number or is finished).
int WholeSecondsLeft(float secondsRemaining);

}  // namespace Pebblefen::World::CraftingClock
