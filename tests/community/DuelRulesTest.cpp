// The duel's rules: the outcome table, a ghost's finish line, its breaks and pace curve, the
// shown ghost score rising to the goal exactly at the ghost's finish, the largest-remainder split
// and the ghost's preset face.
#include <gtest/gtest.h>

#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "community/DuelRules.h"
#include "community/GhostAvatarFactory.h"
#include "data/GameData.h"
#include "platform/base/Value.h"

namespace {

using namespace Pebblefen;
using Community::DuelOpponent;
using Community::DuelOutcome;
using Community::DuelRules;

// Breaks are a flat list of start and length pairs in milliseconds, counted from the ghost's own
// start, so {4'000, 2'000} is a pause from 4 s to 6 s. A ghost carries a duration and no start
// time; the rules add the duration to the player's start. Both lists are taken by value and moved
// in, so callers can pass braces or reuse their own vector.
DuelOpponent Ghost(std::int64_t durationMs, std::int32_t seed = 7, std::vector<std::int64_t> breaks = {},
                   std::vector<std::int64_t> checkpoints = {}) {
    DuelOpponent g;
    g.type = DuelOpponent::Ghost;
    g.avatarSeed = seed;
    g.ghostDurationMs = durationMs;
    g.ghostBreaksMs = std::move(breaks);
    g.ghostCheckpointsMs = std::move(checkpoints);
    return g;
}

// Unlike a ghost, a live opponent has a start of its own, on the same clock as the player's start
// and finish. Its running time is therefore its finish minus this value.
DuelOpponent LivePlayer(std::int64_t startedAtMs) {
    DuelOpponent o;
    o.type = DuelOpponent::Live;
    o.uid = "u2";
    o.startedAtMs = startedAtMs;
    return o;
}

// Finish times and now are instants on one clock, not durations. With the start at 1'000 and a
// 10'000 ms ghost, the ghost's line falls at 11'000, which is why the ghost rows sit at 10'999 and
// 11'000.
TEST(DuelRules, ResolvesTheOutcomeTable) {
    const DuelOpponent ghost = Ghost(10'000);
    const DuelOpponent live = LivePlayer(500);
    constexpr std::int64_t start = 1'000;
    struct Case {
        const char* what;
        std::optional<std::int64_t> mine;
        const DuelOpponent* opponent;
        std::optional<std::int64_t> theirs;
        std::int64_t now;
        bool confirmedUnfinished;
        DuelOutcome expected;
    };
    // A known finish counts only once now has reached it: the last two rows share the finish 8'000
    // and differ only in now, giving Lost at 8'000 and Pending at 7'999. When the player has
    // finished and the live opponent's finish is missing, confirmedUnfinished alone decides
    // between Pending and Won.
    const Case cases[] = {
        {"no opponent, not finished", std::nullopt, nullptr, std::nullopt, 99'000, false, DuelOutcome::Pending},
        {"ghost's line passed, not finished", std::nullopt, &ghost, std::nullopt, 11'000, false, DuelOutcome::Lost},
        {"a millisecond before the ghost's line", std::nullopt, &ghost, std::nullopt, 10'999, false,
         DuelOutcome::Pending},
        {"finished before the ghost", 10'999, &ghost, std::nullopt, 10'999, false, DuelOutcome::Won},
        {"finished with the ghost: equal times lose", 11'000, &ghost, std::nullopt, 11'000, false, DuelOutcome::Lost},
        {"live opponent finished first", 9'000, &live, 8'000, 9'000, false, DuelOutcome::Lost},
        {"live opponent finished later", 9'000, &live, 9'500, 9'600, false, DuelOutcome::Won},
        {"live opponent's finish unknown", 9'000, &live, std::nullopt, 9'000, false, DuelOutcome::Pending},
        {"live opponent confirmed unfinished", 9'000, &live, std::nullopt, 9'000, true, DuelOutcome::Won},
        {"live opponent finished, I have not", std::nullopt, &live, 8'000, 8'000, false, DuelOutcome::Lost},
        {"live opponent finishes later, I have not", std::nullopt, &live, 8'000, 7'999, false, DuelOutcome::Pending},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DuelRules::Resolve(start, c.mine, c.opponent, c.theirs, c.now, c.confirmedUnfinished), c.expected)
            << c.what;
}

TEST(DuelRules, OpponentTimesAndFinishLines) {
    const DuelOpponent ghost = Ghost(10'000);
    const DuelOpponent live = LivePlayer(500);
    // A ghost's line is computed, 1'000 + 10'000, while a live opponent's line is the reported
    // finish itself. With no opponent there is no line, even if a finish is passed in.
    EXPECT_EQ(DuelRules::FinishLineMs(1'000, &ghost, std::nullopt), 11'000);
    EXPECT_EQ(DuelRules::FinishLineMs(1'000, &live, 4'000), 4'000);
    EXPECT_EQ(DuelRules::FinishLineMs(1'000, nullptr, 4'000), std::nullopt);
    EXPECT_EQ(DuelRules::OpponentTimeMs(&ghost, std::nullopt), 10'000);
    // 4'000 - 500: the opponent's own start is subtracted, not the player's.
    EXPECT_EQ(DuelRules::OpponentTimeMs(&live, 4'000), 3'500);
    EXPECT_EQ(DuelRules::OpponentTimeMs(&live, std::nullopt), std::nullopt);
    // The odd 123 ms at the end would be lost if the conversion went through whole seconds.
    EXPECT_EQ(DuelRules::ToUnixMs(Engine::UtcTime(std::chrono::milliseconds(1'767'225'600'123))), 1'767'225'600'123);
}

TEST(DuelRules, BreaksAreUsedOnlyWhenEveryPairIsSound) {
    struct Case {
        const char* what;
        std::vector<std::int64_t> breaks;
        bool valid;
    };
    // Each start must lie strictly after the previous end: 1'000 + 500 ends at 1'500, so a second
    // break at 1'500 is refused. The last end must lie strictly before the 10'000 ms finish, so
    // 9'999 passes and 10'000 does not. An empty list counts as invalid, which sends the pace
    // curve to its other sources.
    const Case cases[] = {
        {"two pauses in order", {1'000, 500, 3'000, 1'000}, true},
        {"none", {}, false},
        {"an odd count", {1'000, 500, 3'000}, false},
        {"starting at 0", {0, 500}, false},
        {"a length of 0", {1'000, 0}, false},
        {"overlapping", {1'000, 2'000, 2'500, 100}, false},
        {"starting as the one before ends", {1'000, 500, 1'500, 100}, false},
        {"ending at the finish", {9'000, 1'000}, false},
        {"ending just before the finish", {9'000, 999}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(DuelRules::ValidBreaks(Ghost(10'000, 1, c.breaks)), c.valid) << c.what;
}

TEST(DuelRules, PaceCurveStandsStillDuringBreaksAndFollowsCheckpointsOtherwise) {
    // 10 s with a 2 s break from 4 s: 8 active seconds, half of them before the break.
    const DuelOpponent paused = Ghost(10'000, 1, {4'000, 2'000});
    const auto curve = DuelRules::PaceCurve(paused);
    EXPECT_EQ(curve.times, (std::vector<double>{0, 4'000, 6'000, 10'000}));
    // Times and fractions are parallel lists. The repeated 0.5 at 4'000 and 6'000 is the flat
    // stretch of the break.
    EXPECT_EQ(curve.fractions, (std::vector<double>{0, 0.5, 0.5, 1}));
    EXPECT_EQ(DuelRules::PaceTimeAt(&paused, 0.5), 4'000) << "a fraction on the break gives the break's start";
    // Halfway from 0.5 to 1 is halfway from 6'000 to 10'000, so the break is already counted in
    // the result.
    EXPECT_EQ(DuelRules::PaceTimeAt(&paused, 0.75), 8'000);
    EXPECT_EQ(DuelRules::PaceTimeAt(&paused, 0.25), 2'000);

    // Invalid breaks fall back to three checkpoints.
    const DuelOpponent checked = Ghost(10'000, 1, {0, 100}, {1'000, 2'000, 9'000});
    // The three checkpoints are the times at which a quarter, a half and three quarters are done.
    EXPECT_EQ(DuelRules::PaceCurve(checked).fractions, (std::vector<double>{0, 0.25, 0.5, 0.75, 1}));
    // 0.625 is midway between 0.5 at 2'000 and 0.75 at 9'000, hence 5'500.
    EXPECT_EQ(DuelRules::PaceTimeAt(&checked, 0.625), 5'500);
    // Neither: steady from start to finish; halves round to the even neighbour.
    const DuelOpponent steady = Ghost(5);
    EXPECT_EQ(DuelRules::PaceCurve(steady).times.size(), 2u);
    // The two halves are needed together: rounding halves up would also turn 3.5 into 4, but would
    // turn 2.5 into 3.
    EXPECT_EQ(DuelRules::PaceTimeAt(&steady, 0.5), 2) << "2.5 rounds to 2";
    EXPECT_EQ(DuelRules::PaceTimeAt(&steady, 0.7), 4) << "3.5 rounds to 4";
    // Fractions outside 0 to 1 are held to the ends of the curve, here 5 and 0.
    EXPECT_EQ(DuelRules::PaceTimeAt(&steady, 1.2), 5);
    EXPECT_EQ(DuelRules::PaceTimeAt(&steady, -1), 0);
    EXPECT_EQ(DuelRules::PaceTimeAt(nullptr, 0.5), 0);
}

TEST(DuelRules, ScaleToTotalGivesEachAtLeastOneAndAddsUp) {
    // Three parts of a total of 3 leave nothing to share out, so the weights have no effect.
    EXPECT_EQ(DuelRules::ScaleToTotal({0.2, 5.0, 1.0}, 3), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(DuelRules::ScaleToTotal({1, 1, 1}, 5), (std::vector<int>{2, 2, 1})) << "equal remainders: lowest first";
    // One is set aside for each part first, then the other 8 are split 6 and 2. Splitting all 10
    // by weight gives 7.5 and 2.5, and the tie would go to the first part as 8 and 2.
    EXPECT_EQ(DuelRules::ScaleToTotal({3, 1}, 10), (std::vector<int>{7, 3}));
    const auto split = DuelRules::ScaleToTotal({0.3, 2.7, 1.1, 0.05}, 100);
    EXPECT_EQ(std::accumulate(split.begin(), split.end(), 0), 100);
    for (int p : split) EXPECT_GE(p, 1);
}

TEST(DuelRules, GhostOrdersAreRepeatableAndReachTheGoalAtTheFinish) {
    // The seeds cover zero, a negative and a value near the top of the 32-bit range.
    for (std::int32_t seed : {0, 1, 7, -5, 2'000'000'000}) {
        for (int goal : {65, 240, 450}) {
            const DuelOpponent ghost = Ghost(3'600'000, seed, {600'000, 300'000});
            const auto orders = DuelRules::GhostOrders(&ghost, goal);
            // This must stop the test on failure, since back() on an empty list below is
            // undefined.
            ASSERT_FALSE(orders.empty());
            EXPECT_EQ(orders, DuelRules::GhostOrders(&ghost, goal)) << "the same ghost gives the same orders";
            int sum = 0;
            std::int64_t last = 0;
            for (const auto& [time, points] : orders) {
                EXPECT_GE(points, 1);
                EXPECT_GE(time, last) << "orders come in time order";
                last = time;
                sum += points;
            }
            EXPECT_EQ(sum, goal);
            // The last order lands exactly on the finish, so the sum cannot reach the goal earlier
            // or later than the ghost's time.
            EXPECT_EQ(orders.back().first, ghost.ghostDurationMs);
        }
    }
    const DuelOpponent ghost = Ghost(1'000), instant = Ghost(0);
    EXPECT_TRUE(DuelRules::GhostOrders(&ghost, 0).empty());
    EXPECT_TRUE(DuelRules::GhostOrders(nullptr, 65).empty());
    EXPECT_TRUE(DuelRules::GhostOrders(&instant, 65).empty());
}

TEST(DuelRules, AGhostShowsTheGoalOnlyOnceItsTimeHasPassed) {
    constexpr std::int64_t start = 50'000;
    const DuelOpponent ghost = Ghost(3'600'000, 11);
    const int goal = 240;
    EXPECT_EQ(DuelRules::GhostScore(&ghost, goal, start, start - 10), 0) << "before the start";
    EXPECT_LE(DuelRules::GhostScore(&ghost, goal, start, start + 3'599'999), goal - 1);
    EXPECT_EQ(DuelRules::GhostScore(&ghost, goal, start, start + 3'600'000), goal);
    int previous = 0;
    // Samples are a minute apart and the last is at 59 minutes, so the check after the loop looks
    // at a score from before the finish, not at the goal itself.
    for (std::int64_t t = 0; t < 3'600'000; t += 60'000) {
        const int score = DuelRules::GhostScore(&ghost, goal, start, start + t);
        EXPECT_GE(score, previous) << "the shown score never falls";
        previous = score;
    }
    EXPECT_GT(previous, goal / 2) << "it rises over the duel";

    // A goal below 27 is one order holding every point at the finish.
    const auto small = DuelRules::GhostOrders(&ghost, 20);
    ASSERT_EQ(small.size(), 1u);
    EXPECT_EQ(small[0], (DuelRules::GhostOrder{3'600'000, 20}));
    // With a single order there is no partial score: it stays 0 until the last millisecond, then
    // jumps to 20.
    EXPECT_EQ(DuelRules::GhostScore(&ghost, 20, start, start + 3'599'999), 0);
    EXPECT_EQ(DuelRules::GhostScore(&ghost, 20, start, start + 3'600'000), 20);
    EXPECT_EQ(DuelRules::GhostScore(nullptr, 20, start, start), 0);
    EXPECT_EQ(DuelRules::GhostScore(&ghost, 0, start, start + 9'000'000), 0);
}

TEST(DuelRules, NormalDrawsAreCenteredAndRepeatable) {
    // Two generators with the same seed are stepped in lockstep, so any draw that depended on
    // something besides the generator would make them differ.
    DuelRules::Random a(42), b(42);
    double sum = 0, squares = 0;
    constexpr int n = 20'000;
    for (int i = 0; i < n; ++i) {
        const double x = DuelRules::Normal(a);
        EXPECT_EQ(x, DuelRules::Normal(b));
        sum += x;
        squares += x * x;
    }
    // The mean of 20'000 standard normal draws strays by about 0.007, and the mean square by about
    // 0.01, so 0.05 leaves ample room. The seed is fixed, so the outcome does not vary from run to
    // run.
    EXPECT_NEAR(sum / n, 0.0, 0.05);
    EXPECT_NEAR(squares / n, 1.0, 0.05);
    DuelRules::Random u(1);
    for (int i = 0; i < 1'000; ++i) {
        const double x = u.Next();
        EXPECT_GE(x, 0.0);
        EXPECT_LT(x, 1.0);
    }
}

Data::MerchantOrderData Preset(const char* yaml) {
    Data::MerchantOrderData order;
    order.Avatar = Engine::ParseYaml(yaml, "preset.yaml");
    return order;
}

TEST(GhostAvatarFactory, PicksAPresetByTheUnsignedSeed) {
    // Four presets go in but three are candidates, and the index counts candidates only: 0 is
    // hair_front_1, 1 is hair_front_2 and 2 is the preset with colors alone. Colors without parts
    // are enough to qualify.
    Data::GameData data;
    data.AvatarPresets.push_back(Preset("{AvatarPartSelections: {hair_front: hair_front_1}}"));
    data.AvatarPresets.push_back(Preset("plain"));  // carries no avatar: not a candidate
    data.AvatarPresets.push_back(
        Preset("{AvatarPartSelections: {hair_front: hair_front_2}, AvatarColorSelections: {hair_front: \"#2B1B12\"}, "
               "AvatarBackground: bg_sea}"));
    data.AvatarPresets.push_back(Preset("{AvatarColorSelections: {body: \"#8D5A3B\"}}"));

    // An empty hair stands for the candidate that has no hair_front. Seed -2 is 4294967294
    // unsigned, and 4294967294 % 3 == 2, so it lands there.
    struct Case {
        std::int32_t seed;
        std::string hair;
    };
    // -1 is 4294967295 unsigned: 4294967295 % 3 == 0.
    for (const Case& c : {Case{0, "hair_front_1"}, Case{1, "hair_front_2"}, Case{2, ""}, Case{4, "hair_front_2"},
                          Case{-1, "hair_front_1"}, Case{-2, ""}}) {
        const auto avatar = Community::GhostAvatarFactory::Create(c.seed, &data);
        const auto hair = avatar.AvatarPartSelections.find("hair_front");
        // The third candidate has no such key, so the lookup has to allow for a miss instead of
        // using at().
        EXPECT_EQ(hair == avatar.AvatarPartSelections.end() ? "" : hair->second, c.hair) << c.seed;
    }
    const auto second = Community::GhostAvatarFactory::Create(1, &data);
    EXPECT_EQ(second.AvatarColorSelections.at("hair_front"), "#2B1B12");
    EXPECT_EQ(second.AvatarBackground, "bg_sea");
    EXPECT_EQ(Community::GhostAvatarFactory::Create(2, &data).AvatarColorSelections.at("body"), "#8D5A3B");
    // Missing data and an empty preset list both give the default avatar; with no candidates there
    // is no count to take a remainder by.
    EXPECT_EQ(Community::GhostAvatarFactory::Create(5, nullptr), Data::AvatarState{});
    const Data::GameData none;
    EXPECT_EQ(Community::GhostAvatarFactory::Create(5, &none), Data::AvatarState{});
}

}  // namespace
