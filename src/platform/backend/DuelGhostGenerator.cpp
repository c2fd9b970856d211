/*
 * Turns a seed, a pace and a goal into one complete duel run. A single generator feeds every
 * random choice in a fixed order: the total time first, then the checkpoints and pauses as shares
 * of it, then the looks and the name. Adding, removing or moving a draw therefore changes what the
 * same seed gives from that point on.
 */
#include "platform/backend/DuelGhostGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Backend {

namespace {

// splitmix64: a small generator whose sequence depends on nothing but its seed.
class Draws {
public:
    explicit Draws(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // The top 53 bits fill a double exactly, giving values from 0 up to but not including 1.
    double Uniform() { return static_cast<double>(Next() >> 11) / static_cast<double>(1ull << 53); }
    double Between(double low, double high) { return low + (high - low) * Uniform(); }
    double Normal() {
        const double u1 = Uniform(), u2 = Uniform();
        // Box-Muller. 1 - u1 lies above 0, which keeps the logarithm finite.
        return std::sqrt(-2.0 * std::log(1.0 - u1)) * std::cos(6.283185307179586 * u2);
    }

private:
    std::uint64_t state_;
};

std::int64_t Ms(double value) { return static_cast<std::int64_t>(std::llround(value)); }

}  // namespace

DuelGhostGenerator::Run DuelGhostGenerator::Draw(const Pace& pace, std::uint64_t seed, int goal) {
    Draws draws(seed);
    Run run;
    const double typical = std::max(1, goal) * std::max(0.001, pace.SecondsPerPoint) * 1000.0;
    // Goal 10 at 8 seconds a point is typically 80000 ms; the clamp below keeps the strayed time
    // from 40000 to 160000.
    const double strayed = typical * std::exp(std::max(0.0, pace.Spread) * draws.Normal());
    // At least ten seconds, so that every checkpoint and pause fits as whole milliseconds.
    const double total = std::max(10000.0, std::clamp(strayed, typical / 2.0, typical * 2.0));
    run.durationMs = Ms(total);

    // Checkpoints near a quarter, a half and three quarters of the time: they never cross.
    for (int k = 1; k <= 3; ++k) run.checkpointsMs.push_back(Ms(total * (k / 4.0 + draws.Between(-0.05, 0.05))));

    if (draws.Uniform() < pace.BreakChance) {
        const int count = draws.Uniform() < 0.5 ? 1 : 2;
        if (count == 1) {
            const std::int64_t start = Ms(total * draws.Between(0.2, 0.5));
            run.breaksMs = {start, std::max<std::int64_t>(1, Ms(total * draws.Between(0.1, 0.2)))};
        } else {
            // At the latest the second pause ends at 0.3 + 0.1 + 0.2 + 0.1 = 0.7 of the time; a
            // single pause ends by 0.5 + 0.2, also 0.7.
            const std::int64_t first = Ms(total * draws.Between(0.1, 0.3));
            const std::int64_t firstLength = std::max<std::int64_t>(1, Ms(total * draws.Between(0.05, 0.1)));
            const std::int64_t second =
                first + firstLength + std::max<std::int64_t>(1, Ms(total * draws.Between(0.1, 0.2)));
            const std::int64_t secondLength = std::max<std::int64_t>(1, Ms(total * draws.Between(0.05, 0.1)));
            run.breaksMs = {first, firstLength, second, secondLength};
        }
    }

    // One draw is cut up by bits: the low 32 seed the avatar, and the id and the remaining picks
    // come from the high 32.
    const std::uint64_t face = draws.Next();
    run.avatarSeed = static_cast<std::int32_t>(static_cast<std::uint32_t>(face & 0xffffffffu));
    run.avatarId = static_cast<int>((face >> 32) % 6);
    run.avatarBackgroundId = static_cast<int>((face >> 40) % 3);
    char id[24];
    std::snprintf(id, sizeof id, "ghost-%08x", static_cast<unsigned>(face >> 32));
    run.id = id;
    if (!pace.Names.empty()) run.username = pace.Names[(face >> 48) % pace.Names.size()];
    return run;
}

}  // namespace Backend
