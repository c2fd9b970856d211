// The seeded random source: the same seed gives the same draws.
#include "platform/base/RandomSource.h"

#include <gtest/gtest.h>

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
