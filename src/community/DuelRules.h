#pragma once
// The rules of a duel that need no service around them: the outcome from the finish times, a
// ghost's finish line, and a ghost's shown progress. A ghost's result depends only on its total
// time; its simulated orders (moments at which it gains points, on a pace curve shaped by its
// checkpoints or breaks) only drive the score shown for it, which reaches the goal exactly at its
// finish. Everything is rebuilt on each call from the ghost, the goal and the time.
#include <cstdint>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "community/DuelOpponent.h"
#include "platform/base/Clock.h"

namespace Pebblefen::Community {

enum class DuelOutcome : std::int32_t { Pending = 0, Won = 1, Lost = 2 };

class DuelRules {
public:
    // A moment of a ghost's run: milliseconds after the duel start, and the points gained then.
    using GhostOrder = std::pair<std::int64_t, int>;
    // Times in milliseconds after the duel start, and the fraction of the goal reached at each.
    struct Curve {
        std::vector<double> times;
        std::vector<double> fractions;
    };
    // Uniform reals in [0, 1) from a 32-bit seed, the same sequence for the same seed everywhere.
    class Random {
    public:
        explicit Random(std::uint32_t seed) : engine_(seed) {}
        double Next();

    private:
        std::mt19937 engine_;
    };

    static std::int64_t ToUnixMs(Engine::UtcTime utc);

    // All times are backend Unix milliseconds; equal finish times lose.
    static DuelOutcome Resolve(std::int64_t duelStartMs, std::optional<std::int64_t> myFinishMs,
                               const DuelOpponent* opponent, std::optional<std::int64_t> opponentFinishMs,
                               std::int64_t serverNowMs, bool opponentConfirmedUnfinished);
    // When the opponent reaches (or reached) the goal.
    static std::optional<std::int64_t> FinishLineMs(std::int64_t duelStartMs, const DuelOpponent* opponent,
                                                    std::optional<std::int64_t> opponentFinishMs);
    // The opponent's own time to the goal.
    static std::optional<std::int64_t> OpponentTimeMs(const DuelOpponent* opponent,
                                                      std::optional<std::int64_t> opponentFinishMs);

    // The score shown for a ghost: below the goal until its whole time has passed.
    static int GhostScore(const DuelOpponent* ghost, int goal, std::int64_t duelStartMs, std::int64_t serverNowMs);
    static std::vector<GhostOrder> GhostOrders(const DuelOpponent* ghost, int goal);
    static Curve PaceCurve(const DuelOpponent& ghost);
    static std::int64_t PaceTimeAt(const DuelOpponent* ghost, double fraction);
    // Splits `total` by the weights, at least 1 each, by largest remainders (the lowest index
    // first among equals). The caller gives a total of at least the number of weights.
    static std::vector<int> ScaleToTotal(const std::vector<double>& weights, int total);
    // A standard normal draw (Box-Muller from two uniform draws).
    static double Normal(Random& random);
    // The breaks are used only when every pair starts after the one before ended, lasts, and
    // the last ends before the ghost's finish.
    static bool ValidBreaks(const DuelOpponent& ghost);
};

}  // namespace Pebblefen::Community
