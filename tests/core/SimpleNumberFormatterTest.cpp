/*
 * Checks how SimpleNumberFormatter shortens amounts to a few digits and a suffix for their power
 * of a thousand. Each table row goes through an invariant and a decimal-comma formatter, whose
 * texts differ only in the decimal mark. Separate tests cover the reported suffix, the upper limit
 * and the grouped whole-number format.
 */
#include "core/SimpleNumberFormatter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>

namespace {

using Pebblefen::Core::SimpleNumberFormatter;
using Pebblefen::Framework::Core::NumberCulture;

// Legend: amount, decimal places, text in the invariant culture, text in a decimal-comma culture.
struct KmbCase {
    double num;
    int decimalPlaces;
    const char* invariant;
    const char* decimalComma;
};

class SimpleToKmbTest : public ::testing::TestWithParam<KmbCase> {};

TEST_P(SimpleToKmbTest, CutsDownWithTheSuffixOfItsThousands) {
    const auto& c = GetParam();
    const SimpleNumberFormatter invariant(nullptr, NumberCulture::Invariant());
    const SimpleNumberFormatter decimalComma(nullptr, NumberCulture::DecimalComma());
    EXPECT_EQ(invariant.ToKmb(c.num, c.decimalPlaces), c.invariant);
    EXPECT_EQ(decimalComma.ToKmb(c.num, c.decimalPlaces), c.decimalComma);
}

// Digits are cut, not rounded: 1999999 is 1.999999 million and shows as 1.99M. Cutting means
// rounding down, so -1234.567 becomes -1234.57. The row for 1150 guards against a binary fraction
// slipping to 1.14K.
INSTANTIATE_TEST_SUITE_P(
    Amounts, SimpleToKmbTest,
    ::testing::Values(KmbCase{0, 2, "0.00", "0,00"}, KmbCase{999.999, 2, "999.99", "999,99"},
                      // The cut never carries into the next suffix; the suffix changes exactly at 1000.
                      KmbCase{999.995, 2, "999.99", "999,99"}, KmbCase{1000, 2, "1.00K", "1,00K"},
                      KmbCase{1500, 2, "1.50K", "1,50K"}, KmbCase{1150, 2, "1.15K", "1,15K"},
                      KmbCase{1999999, 2, "1.99M", "1,99M"}, KmbCase{12345678, 2, "12.34M", "12,34M"},
                      KmbCase{5e15, 2, "5.00Q", "5,00Q"}, KmbCase{2e18, 2, "2.00aa", "2,00aa"},
                      KmbCase{9.99e53, 2, "999.00be", "999,00be"}, KmbCase{1234, 1, "1.2K", "1,2K"},
                      KmbCase{15, 1, "15.0", "15,0"}, KmbCase{1999, 0, "1K", "1K"},
                      // Negative amounts are never divided and are cut away from zero.
                      KmbCase{-1234.567, 2, "-1234.57", "-1234,57"}, KmbCase{-0.001, 2, "-0.01", "-0,01"}));

TEST(SimpleNumberFormatterTest, IgnoresDetailAndReportsTheSuffix) {
    const SimpleNumberFormatter formatter(nullptr);
    std::string magnitude;
    EXPECT_EQ(formatter.ToKmb(2500000, 2, false), "2.50M");
    // This overload also writes the suffix to the string passed in, while the returned text still
    // contains it.
    EXPECT_EQ(formatter.ToKmb(2500000, magnitude, 1), "2.5M");
    EXPECT_EQ(magnitude, "M");
}

TEST(SimpleNumberFormatterTest, AmountsPastTheLastSuffixAreRefused) {
    const SimpleNumberFormatter formatter(nullptr);
    // 9.99e53 still shows as 999.00be in the table; 1e54 would need a suffix after "be". Infinity
    // is refused the same way.
    EXPECT_THROW(formatter.ToKmb(1e54), std::out_of_range);
    EXPECT_THROW(formatter.ToKmb(INFINITY), std::out_of_range);
}

TEST(SimpleNumberFormatterTest, KeepsTheFrameworkGrouping) {
    const SimpleNumberFormatter formatter(nullptr, NumberCulture::DecimalComma());
    // Unlike ToKmb, this rounds to a whole number, 1234567.5 to 1234568, and groups it with dots.
    EXPECT_EQ(formatter.DecimalFormat(1234567.5), "1.234.568");
}

}  // namespace
