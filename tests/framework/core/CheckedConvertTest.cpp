// Conversions that stay defined for every input: non-finite values become 0, values outside
// the target's range are clamped, floating values going to integers are truncated toward zero.
#include "framework/core/CheckedConvert.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using Pebblefen::Framework::Core::CheckedConvert;

// Neither value has an integer counterpart. Both become 0, so an infinity is not treated as a very
// large number and clamped.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// Written out by type, since the 32-bit and 64-bit limits are both the expected results and the
// inputs of the narrowing tests below.
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr std::int64_t kLongMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kLongMin = std::numeric_limits<std::int64_t>::min();

struct DoubleToInt {
    double in;
    int out;
};

class DoubleToIntCases : public testing::TestWithParam<DoubleToInt> {};

TEST_P(DoubleToIntCases, TruncatesOrClamps) {
    EXPECT_EQ(Pebblefen::Framework::Core::CheckedConvert<int>(GetParam().in), GetParam().out);
}

// The rows near the limits show that truncation counts before clamping: 2147483647.5 and
// -2147483648.9 lose their fraction and land exactly on the largest and smallest int, while
// 2147483648.0 is the first whole number above the range and is clamped. Converting such a value
// with a plain cast would be undefined behaviour.
INSTANTIATE_TEST_SUITE_P(CheckedConvert, DoubleToIntCases,
                         testing::Values(DoubleToInt{4.9, 4}, DoubleToInt{-4.9, -4}, DoubleToInt{0.98, 0},
                                         DoubleToInt{kNaN, 0}, DoubleToInt{kInf, 0}, DoubleToInt{-kInf, 0},
                                         DoubleToInt{1e30, kIntMax}, DoubleToInt{-1e30, kIntMin},
                                         DoubleToInt{2147483647.5, kIntMax}, DoubleToInt{2147483648.0, kIntMax},
                                         DoubleToInt{-2147483648.9, kIntMin}));

TEST(CheckedConvert, SixtyFourBitEdgesDoNotWrap) {
    // 2^63 is the double nearest to the largest 64-bit value, and lies just outside the range.
    EXPECT_EQ(Pebblefen::Framework::Core::CheckedConvert<std::int64_t>(9223372036854775807.0), kLongMax);
    // Unlike its positive counterpart, -2^63 is exactly representable as a double and lies inside
    // the range, so it converts without clamping.
    EXPECT_EQ(Pebblefen::Framework::Core::CheckedConvert<std::int64_t>(-9223372036854775808.0), kLongMin);
    // A float source takes the same path: 1e19 is above 2^63, which is about 9.22e18.
    EXPECT_EQ(Pebblefen::Framework::Core::CheckedConvert<std::int64_t>(1e19f), kLongMax);
    // A negative value stops at 0 for an unsigned target and doesn't wrap round to 4294967295.
    EXPECT_EQ(Pebblefen::Framework::Core::CheckedConvert<std::uint32_t>(-1.0), 0u);
    EXPECT_EQ(Pebblefen::Framework::Core::CheckedConvert<std::int64_t>(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(CheckedConvert, DoubleToFloatClampsAndDropsNonFinite) {
    EXPECT_EQ(Pebblefen::Framework::Core::CheckedConvert<float>(1e300), std::numeric_limits<float>::max());
    // The lower bound is lowest(), because min() of a floating type is its smallest positive
    // normal value.
    EXPECT_EQ(Pebblefen::Framework::Core::CheckedConvert<float>(-1e300), std::numeric_limits<float>::lowest());
    EXPECT_EQ(Pebblefen::Framework::Core::CheckedConvert<float>(kNaN), 0.0f);
    EXPECT_EQ(Pebblefen::Framework::Core::CheckedConvert<float>(2.5), 2.5f);
}

TEST(CheckedConvert, IntegersClampToTheNarrowerType) {
    EXPECT_EQ(Pebblefen::Framework::Core::CheckedConvert<int>(kLongMax), kIntMax);
    EXPECT_EQ(Pebblefen::Framework::Core::CheckedConvert<int>(kLongMin), kIntMin);
    EXPECT_EQ(Pebblefen::Framework::Core::CheckedConvert<int>(std::int64_t{-7}), -7);
    // In a mixed comparison -1 can turn into a huge unsigned number and would then be clamped to
    // the top, 65535. The right answer is the bottom of the range, 0.
    EXPECT_EQ(Pebblefen::Framework::Core::CheckedConvert<std::uint16_t>(-1), 0u);
    // The reverse trap: cast to a signed type, this value becomes -1 and would seem to fit into an
    // int.
    EXPECT_EQ(Pebblefen::Framework::Core::CheckedConvert<int>(std::numeric_limits<std::uint64_t>::max()), kIntMax);
    // The largest 64-bit integer has no exact double. Both the conversion and the literal round to
    // 2^63, so the two sides are equal.
    EXPECT_EQ(Pebblefen::Framework::Core::CheckedConvert<double>(kLongMax), 9223372036854775807.0);
}

}  // namespace
