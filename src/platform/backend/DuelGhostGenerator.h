#pragma once
// The backend's recorded runs for duels: a ghost (or a simulated live player) drawn from a seed for
// a goal. Its total time lies around the configured pace for the goal, its three checkpoints (at
// 25, 50 and 75 % of the goal) rise strictly and stay inside that time, and some runs pause once
// or twice: pauses are (start, length) pairs from the duel's start, each starting after the last
// one ended, every length above 0, the last one over before the run's end.
#include <cstdint>
#include <string>
#include <vector>

namespace Backend {

class DuelGhostGenerator {
public:
    struct Pace {
        double SecondsPerPoint = 8.0;  // the typical time a player takes per duel point
        double Spread = 0.25;          // how far a run's time strays from it (log-normal sigma)
        double BreakChance = 0.35;     // share of runs that pause
        std::vector<std::string> Names;
    };

    struct Run {
        std::int64_t durationMs = 0;
        std::vector<std::int64_t> checkpointsMs;  // three, rising, below durationMs
        std::vector<std::int64_t> breaksMs;       // (start, length) pairs; empty or valid
        std::int32_t avatarSeed = 0;
        int avatarId = 0;
        int avatarBackgroundId = 0;
        std::string id;
        std::string username;
    };

    // The same pace, seed and goal always give the same run. A goal below 1 counts as 1.
    static Run Draw(const Pace& pace, std::uint64_t seed, int goal);
};

}  // namespace Backend
