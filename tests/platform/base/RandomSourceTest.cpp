// The seeded random source: the same seed gives the same draws.
#include "platform/base/RandomSource.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

TEST(SeededRandom, TheSameSeedRepeatsTheSequence) {
    Engine::SeededRandom a(42), b(42);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
        EXPECT_EQ(a.RangeInclusive(0, 1), b.RangeInclusive(0, 1));
    }
    EXPECT_EQ(a.Range(3, 3), 3);
}

}  // namespace

namespace {

// The draws are our own mapping of the twister's numbers, so a seed gives these on every machine
// and library (a preset face picked from a player's id must match on every device).
TEST(SeededRandom, ASeedGivesTheSameDrawsEverywhere) {
    Engine::SeededRandom random(42);
    std::vector<int> draws;
    for (int i = 0; i < 6; ++i) draws.push_back(random.Range(0, 1000));
    EXPECT_EQ(draws, (std::vector<int>{374, 796, 950, 183, 731, 779}));
    random.Reseed(7);
    EXPECT_FLOAT_EQ(random.Value(), 0.0763082504f);
    EXPECT_FLOAT_EQ(random.Value(), 0.227339029f);
}

TEST(SeededRandom, ReseedingStartsTheSequenceAgain) {
    Engine::SeededRandom random(1);
    random.Range(0, 10);
    random.Reseed(7);
    const int first = random.Range(-5, 5);
    const float second = random.Value();
    random.Reseed(7);
    EXPECT_EQ(random.Range(-5, 5), first);
    EXPECT_EQ(random.Value(), second);
}

TEST(SeededRandom, RangesStayInsideTheirBounds) {
    Engine::SeededRandom random(3);
    for (int i = 0; i < 2000; ++i) {
        const int r = random.Range(-2, 3);
        EXPECT_GE(r, -2);
        EXPECT_LT(r, 3);
        const float v = random.Value();
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
    }
    EXPECT_EQ(random.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::min()),
              std::numeric_limits<int>::min());
    const int wide = random.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());
}

}  // namespace
