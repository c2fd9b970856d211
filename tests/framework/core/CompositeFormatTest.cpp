/*
 * Checks the filling of numbered placeholders in a text with arguments of mixed types. A table
 * pairs a format and its arguments with the expected text, covering order, number formats, widths
 * and escaped braces, and a separate test covers the formats that are refused. The two sides
 * differ in one respect: an argument that isn't used is ignored, but a placeholder that can't be
 * filled throws.
 */
#include "framework/core/CompositeFormat.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {
using Pebblefen::Framework::Core::FormatArg;
using Pebblefen::Framework::Core::FormatComposite;

struct FormatCase {
    const char* format;
    std::vector<FormatArg> args;
    const char* expected;
};

class CompositeFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(CompositeFormatTest, Fills) {
    EXPECT_EQ(Pebblefen::Framework::Core::FormatComposite(GetParam().format, GetParam().args), GetParam().expected);
}

// 2.25 is exact in binary and lies halfway, and F1 gives 2.2, not 2.3, so the tie goes to the even
// digit. D3 counts digits without the sign: -7 becomes -007. A positive width pads on the left and
// a negative one on the right, so {0,4} turns ab into two blanks and ab.
INSTANTIATE_TEST_SUITE_P(Items, CompositeFormatTest,
                         ::testing::Values(FormatCase{"{0} of {1} MB", {"12.50/80.00", 3}, "12.50/80.00 of 3 MB"},
                                           FormatCase{"{1}{0}", {"a", "b"}, "ba"},
                                           FormatCase{"{0:N0} coins", {1250000}, "1,250,000 coins"},
                                           FormatCase{"{0:N2}", {-1234.5}, "-1,234.50"},
                                           FormatCase{"{0:F1}s", {2.25}, "2.2s"}, FormatCase{"{0:0.0}", {3}, "3.0"},
                                           FormatCase{"{0:D3}", {-7}, "-007"}, FormatCase{"{0}", {0.5f}, "0.5"},
                                           FormatCase{"{0,4}|{1,-3}|", {"ab", "c"}, "  ab|c  |"},
                                           FormatCase{"{{0}} is {0}", {"zero"}, "{0} is zero"},
                                           FormatCase{"no placeholder", {"unused"}, "no placeholder"},
                                           FormatCase{"$MISSING_KEY$", {1}, "$MISSING_KEY$"}));

TEST(CompositeFormat, APlaceholderWithoutAnArgumentIsTheCallersError) {
    // Index 1 needs two arguments and there is one. The lines below leave a brace open, close one
    // that was never opened, and use a name where a number is required.
    EXPECT_THROW(Pebblefen::Framework::Core::FormatComposite("{1}", {"only one"}), std::invalid_argument);
    EXPECT_THROW(Pebblefen::Framework::Core::FormatComposite("{0", {"x"}), std::invalid_argument);
    EXPECT_THROW(Pebblefen::Framework::Core::FormatComposite("x}", {}), std::invalid_argument);
    EXPECT_THROW(Pebblefen::Framework::Core::FormatComposite("{name}", {"x"}), std::invalid_argument);
}

}  // namespace
