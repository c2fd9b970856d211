/*
 * Decides duels from finish times and replays a ghost's progress as a repeatable series of orders.
 * FinishLineMs turns either kind of opponent into one moment that Resolve compares with the
 * player's finish. For the shown score, PaceCurve feeds PaceTimeAt, GhostOrders places its orders
 * with it, and GhostScore adds up those already due. The random draws must keep their order and
 * number: one draw more shifts the later ones and gives the same ghost other orders.
 */
#include "community/DuelRules.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Pebblefen::Community {

namespace {
constexpr std::uint32_t kOrderSeedMix = 0x5bd1e995u;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kWeightSpread = 0.9618976265155382;
constexpr double kGapSpread = 0.5;
constexpr int kPointsPerOrder = 27;  // a ghost gains its goal in about goal / 27 orders
}  // namespace

double DuelRules::Random::Next() {
    // 53 random bits from two draws: 27 from the first, 26 from the second.
    const std::uint32_t a = engine_() >> 5, b = engine_() >> 6;
    // The two draws form a 53-bit integer, which a double holds exactly, so the result tops out
    // just below 1 and Normal never takes the logarithm of zero.
    return (a * 67108864.0 + b) / 9007199254740992.0;
}

std::int64_t DuelRules::ToUnixMs(Engine::UtcTime utc) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(utc.time_since_epoch()).count();
}

std::optional<std::int64_t> DuelRules::FinishLineMs(std::int64_t duelStartMs, const DuelOpponent* opponent,
                                                    std::optional<std::int64_t> opponentFinishMs) {
    if (!opponent) return std::nullopt;
    if (opponent->IsGhost()) return duelStartMs + opponent->ghostDurationMs;
    return opponentFinishMs;
}

std::optional<std::int64_t> DuelRules::OpponentTimeMs(const DuelOpponent* opponent,
                                                      std::optional<std::int64_t> opponentFinishMs) {
    if (!opponent) return std::nullopt;
    if (opponent->IsGhost()) return opponent->ghostDurationMs;
    if (!opponentFinishMs) return std::nullopt;
    return *opponentFinishMs - opponent->startedAtMs;
}

DuelOutcome DuelRules::Resolve(std::int64_t duelStartMs, std::optional<std::int64_t> myFinishMs,
                               const DuelOpponent* opponent, std::optional<std::int64_t> opponentFinishMs,
                               std::int64_t serverNowMs, bool opponentConfirmedUnfinished) {
    const auto line = FinishLineMs(duelStartMs, opponent, opponentFinishMs);
    if (!myFinishMs) {
        // Without an own finish the duel is lost as soon as server time reaches the line, at 5000
        // for a line of 5000; it is never won here.
        if (line && serverNowMs >= *line) return DuelOutcome::Lost;
        return DuelOutcome::Pending;
    }
    if (line) return *myFinishMs < *line ? DuelOutcome::Won : DuelOutcome::Lost;
    // Finishing is no proof of winning by itself: with no line yet, the opponent may have an
    // earlier finish still unreported, so the win waits for the confirmation.
    return opponentConfirmedUnfinished ? DuelOutcome::Won : DuelOutcome::Pending;
}

bool DuelRules::ValidBreaks(const DuelOpponent& ghost) {
    const auto& b = ghost.ghostBreaksMs;
    if (b.empty() || b.size() % 2 != 0) return false;
    std::int64_t previousEnd = 0;
    for (std::size_t i = 0; i < b.size(); i += 2) {
        const std::int64_t start = b[i], length = b[i + 1];
        // The strict comparisons leave active time before, between and after the breaks, so
        // PaceCurve never divides by a zero span and its fractions rise between breaks.
        if (start <= previousEnd || length <= 0) return false;
        previousEnd = start + length;
    }
    return previousEnd < ghost.ghostDurationMs;
}

DuelRules::Curve DuelRules::PaceCurve(const DuelOpponent& ghost) {
    Curve c;
    auto add = [&](double t, double f) {
        c.times.push_back(t);
        c.fractions.push_back(f);
    };
    add(0, 0);
    if (ValidBreaks(ghost)) {
        const auto& b = ghost.ghostBreaksMs;
        std::int64_t totalBreak = 0;
        for (std::size_t i = 1; i < b.size(); i += 2) totalBreak += b[i];
        const double activeSpan = static_cast<double>(ghost.ghostDurationMs - totalBreak);
        double active = 0;
        std::int64_t previousEnd = 0;
        for (std::size_t i = 0; i < b.size(); i += 2) {
            const std::int64_t start = b[i], length = b[i + 1];
            active += static_cast<double>(start - previousEnd);
            // Only active time counts toward the goal. With breaks {200, 100, 500, 200} in 1000
            // ms, 700 ms are active, so the fraction stays at 200/700 from 200 to 300 and at
            // 400/700 from 500 to 700.
            const double f = active / activeSpan;
            add(static_cast<double>(start), f);
            add(static_cast<double>(start + length), f);
            previousEnd = start + length;
        }
    } else if (ghost.ghostCheckpointsMs.size() == 3) {
        add(static_cast<double>(ghost.ghostCheckpointsMs[0]), 0.25);
        add(static_cast<double>(ghost.ghostCheckpointsMs[1]), 0.5);
        add(static_cast<double>(ghost.ghostCheckpointsMs[2]), 0.75);
    }
    add(static_cast<double>(ghost.ghostDurationMs), 1);
    return c;
}

std::int64_t DuelRules::PaceTimeAt(const DuelOpponent* ghost, double fraction) {
    if (!ghost || ghost->ghostDurationMs <= 0) return 0;
    if (fraction >= 1) return ghost->ghostDurationMs;
    if (fraction <= 0) return 0;
    const Curve c = PaceCurve(*ghost);
    for (std::size_t k = 1; k < c.times.size(); ++k) {
        // The first point at or above the fraction ends the search, so the point before lies
        // strictly below it and the divisor is not zero, even beside a flat break. Checkpoints
        // 100, 300, 600 and fraction 0.6 give 300 + 0.1 / 0.25 * 300 = 420.
        if (c.fractions[k] < fraction) continue;
        const double t = c.times[k - 1] + (fraction - c.fractions[k - 1]) / (c.fractions[k] - c.fractions[k - 1]) *
                                              (c.times[k] - c.times[k - 1]);
        return static_cast<std::int64_t>(std::nearbyint(t));  // halves to the even neighbour
    }
    return ghost->ghostDurationMs;
}

std::vector<int> DuelRules::ScaleToTotal(const std::vector<double>& weights, int total) {
    const std::size_t n = weights.size();
    const double sum = std::accumulate(weights.begin(), weights.end(), 0.0);
    std::vector<int> points(n);
    std::vector<double> remainder(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Each index is promised 1 point and only the rest is shared by weight. Weights {3, 1} and
        // total 7 share 5 as 3.75 and 1.25, giving 4 and 2; the point left over goes to the larger
        // remainder, so {5, 2}.
        const double x = weights[i] * static_cast<double>(total - static_cast<int>(n)) / sum;
        const double whole = std::floor(x);
        points[i] = static_cast<int>(whole) + 1;
        remainder[i] = x - whole;
    }
    int left = total - std::accumulate(points.begin(), points.end(), 0);
    while (left > 0) {
        const auto largest = std::max_element(remainder.begin(), remainder.end());  // the first among equals
        const auto i = static_cast<std::size_t>(largest - remainder.begin());
        points[i] += 1;
        remainder[i] = -1;
        --left;
    }
    return points;
}

double DuelRules::Normal(Random& random) {
    // Drawn in separate statements because the order of evaluation inside one expression is not
    // fixed, and swapped draws would give another value.
    const double u1 = random.Next();
    const double u2 = random.Next();
    return std::sqrt(-2.0 * std::log(1.0 - u1)) * std::cos(kTwoPi * u2);
}

std::vector<DuelRules::GhostOrder> DuelRules::GhostOrders(const DuelOpponent* ghost, int goal) {
    if (!ghost || goal <= 0 || ghost->ghostDurationMs <= 0) return {};
    Random random(static_cast<std::uint32_t>(ghost->avatarSeed) ^ kOrderSeedMix);
    // The fraction of goal / 27 becomes a chance: goal 100 gives 3.70, so 4 orders for about 70%
    // of seeds and 3 otherwise.
    int count = static_cast<int>(std::floor(static_cast<double>(goal) / kPointsPerOrder + random.Next()));
    // The cap at goal leaves a point for each order, as ScaleToTotal needs.
    count = count < 1 ? 1 : std::min(count, goal);
    std::vector<double> weights(static_cast<std::size_t>(count));
    for (auto& w : weights) w = std::exp(Normal(random) * kWeightSpread);
    const std::vector<int> points = ScaleToTotal(weights, goal);
    std::vector<double> gaps(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) gaps[i] = std::exp(Normal(random) * kGapSpread) * points[i];
    const double gapSum = std::accumulate(gaps.begin(), gaps.end(), 0.0);
    std::vector<GhostOrder> orders;
    orders.reserve(points.size());
    double running = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        running += gaps[i];
        // The last order is pinned to the full duration rather than left to the rounding of
        // running / gapSum.
        const std::int64_t time = i + 1 == points.size() ? ghost->ghostDurationMs : PaceTimeAt(ghost, running / gapSum);
        orders.emplace_back(time, points[i]);
    }
    return orders;
}

int DuelRules::GhostScore(const DuelOpponent* ghost, int goal, std::int64_t duelStartMs, std::int64_t serverNowMs) {
    if (!ghost || goal < 1 || ghost->ghostDurationMs < 1) return 0;
    const std::int64_t elapsed = std::max<std::int64_t>(0, serverNowMs - duelStartMs);
    if (elapsed >= ghost->ghostDurationMs) return goal;
    int sum = 0;
    for (const auto& [time, points] : GhostOrders(ghost, goal)) {
        if (time > elapsed) break;
        sum += points;
    }
    return std::min(sum, goal - 1);
}

}  // namespace Pebblefen::Community
