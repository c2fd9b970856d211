/*
 * Checks how durations, whole amounts and shortened amounts are written as text. MakeFormatter
 * builds each formatter from an in-memory word table and a number culture, so the expected texts
 * depend on no language file or system locale. Most checks are rows of a table holding an input
 * beside its expected texts; the legend above each row type gives the column order.
 */
#include "core/NumberFormatter.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

using namespace std::literals::chrono_literals;
using Pebblefen::Core::ILocalizedTextProvider;
using Pebblefen::Core::NumberFormatter;
using Pebblefen::Framework::Core::NumberCulture;
using Pebblefen::Framework::Core::TimeSpan;

// A text table holding the magnitude words.
class WordTable final : public ILocalizedTextProvider {
public:
    std::string GetLocalString(std::string_view key) const override {
        // The transparent comparator std::less<> lets find take the string_view as it is, without
        // building a std::string for the lookup.
        static const std::map<std::string, std::string, std::less<>> texts = {
            {"THOUSAND_LONG", "thousand"}, {"THOUSAND_SHORT", "k"},     {"MILLION_LONG", "million"},
            {"MILLION_SHORT", "m"},        {"BILLION_LONG", "billion"}, {"BILLION_SHORT", "b"},
            {"TRILLION_LONG", "trillion"}, {"TRILLION_SHORT", "t"},     {"QUADRILLION_LONG", "quadrillion"},
            {"QUADRILLION_SHORT", "q"}};
        auto it = texts.find(key);
        // An unknown key comes back between dollar signs, so a formatter asking for a wrong key
        // fails the text comparison visibly instead of yielding an empty word.
        return it != texts.end() ? it->second : "$" + std::string(key) + "$";
    }
    // Both formatted overloads drop their arguments, since no entry in the table has a placeholder
    // to fill.
    std::string GetFormattedLocalString(std::string_view key,
                                        const Pebblefen::Framework::Core::FormatArg&) const override {
        return GetLocalString(key);
    }
    std::string GetFormattedLocalString(std::string_view key, const Pebblefen::Framework::Core::FormatArg&,
                                        const Pebblefen::Framework::Core::FormatArg&) const override {
        return GetLocalString(key);
    }
    void Load(const Pebblefen::Core::LanguageAssets&) override {}
    void Clear() override {}
};

NumberFormatter MakeFormatter(NumberCulture culture = NumberCulture::Invariant()) {
    return Pebblefen::Core::NumberFormatter(std::make_shared<WordTable>(), std::move(culture));
}

// Legend: span, FormatDuration, FormatDurationWithSeconds, FormatDurationShort.
struct DurationCase {
    TimeSpan span;
    const char* duration;
    const char* withSeconds;
    const char* shortForm;
};

class DurationTest : public ::testing::TestWithParam<DurationCase> {};

TEST_P(DurationTest, WritesTheShapeOfItsLargestParts) {
    const auto& c = GetParam();
    const auto formatter = MakeFormatter();
    EXPECT_EQ(formatter.FormatDuration(c.span), c.duration);
    EXPECT_EQ(formatter.FormatDurationWithSeconds(c.span), c.withSeconds);
    // The short form is static: it needs neither the word table nor a culture.
    EXPECT_EQ(NumberFormatter::FormatDurationShort(c.span), c.shortForm);
}

// The first form writes at most two parts and skips zeros between them: 48 h 5 min is "2D 5M", and
// with nothing after the days the seconds fill in, "2D 0S". The other two keep zeros below the
// largest part, "2d 0h 5m", and the last one drops the seconds once there are days. Fractions of a
// second are cut, so 5.9 s reads 5.
INSTANTIATE_TEST_SUITE_P(Spans, DurationTest,
                         ::testing::Values(DurationCase{0s, "0M 0S", "0m 0s", "0m 0s"},
                                           DurationCase{4min + 5s + 900ms, "4M 5S", "4m 5s", "4m 5s"},
                                           DurationCase{1h + 30s, "1H 30S", "1h 0m 30s", "1h 0m 30s"},
                                           DurationCase{3h + 5min + 7s, "3H 5M", "3h 5m 7s", "3h 5m 7s"},
                                           DurationCase{26h + 3min + 4s, "1D 2H", "1d 2h 3m 4s", "1d 2h 3m"},
                                           DurationCase{48h + 5min, "2D 5M", "2d 0h 5m 0s", "2d 0h 5m"},
                                           DurationCase{48h, "2D 0S", "2d 0h 0m 0s", "2d 0h 0m"},
                                           // A negative span has negative parts and takes the first shape.
                                           DurationCase{-(5min + 3s), "-5M -3S", "-5m -3s", "-5m -3s"}));

// Legend: amount, DecimalFormat in the invariant culture, then in a decimal-comma culture.
struct GroupingCase {
    double num;
    const char* invariant;
    const char* decimalComma;
};

class DecimalFormatTest : public ::testing::TestWithParam<GroupingCase> {};

TEST_P(DecimalFormatTest, GroupsWholeNumbersRoundedHalfAwayFromZero) {
    const auto& c = GetParam();
    EXPECT_EQ(MakeFormatter().DecimalFormat(c.num), c.invariant);
    EXPECT_EQ(MakeFormatter(NumberCulture::DecimalComma()).DecimalFormat(c.num), c.decimalComma);
}

// 0.5 and -2.5 pin the rounding rule: half to even would give 0 and -2, and adding a half and
// flooring would also give -2. The sign does not count towards the grouping, so -1234.4 gets one
// separator.
INSTANTIATE_TEST_SUITE_P(Amounts, DecimalFormatTest,
                         ::testing::Values(GroupingCase{0, "0", "0"}, GroupingCase{0.5, "1", "1"},
                                           GroupingCase{0.49, "0", "0"}, GroupingCase{999, "999", "999"},
                                           GroupingCase{1000, "1,000", "1.000"},
                                           GroupingCase{1234567.5, "1,234,568", "1.234.568"},
                                           GroupingCase{-2.5, "-3", "-3"}, GroupingCase{-1234.4, "-1,234", "-1.234"}));

// Legend: amount, detailed, shortened text (invariant, the table's short words).
struct WordsCase {
    double num;
    bool detailed;
    const char* text;
};

class FrameworkToKmbTest : public ::testing::TestWithParam<WordsCase> {};

TEST_P(FrameworkToKmbTest, ScalesByThousandsAndAddsTheShortWord) {
    const auto& c = GetParam();
    EXPECT_EQ(MakeFormatter().ToKmb(c.num, 2, c.detailed), c.text);
}

// Detailed text keeps the two decimals asked for, the other form one: 1250 / 1000 = 1.25 becomes
// "1.3k". Amounts under a thousand get decimals but no word. Quadrillion is the largest word, so
// beyond it the number itself grows: 4e18 / 1e15 = 4000, written "4000.0q".
INSTANTIATE_TEST_SUITE_P(Amounts, FrameworkToKmbTest,
                         ::testing::Values(WordsCase{999, true, "999.00"}, WordsCase{999, false, "999.0"},
                                           WordsCase{1000, true, "1.00k"}, WordsCase{1250, false, "1.3k"},
                                           WordsCase{-1500, true, "-1.50k"}, WordsCase{1234567, true, "1.23m"},
                                           WordsCase{2.5e9, false, "2.5b"}, WordsCase{3e12, true, "3.00t"},
                                           WordsCase{4e15, true, "4.00q"}, WordsCase{4e18, false, "4000.0q"}));

TEST(FrameworkMagnitudeTest, ReportsTheLongWordApart) {
    // Starts with a leftover word and is reused for both calls, so the test sees that an amount
    // without a word, 12, clears the argument rather than leaving "million" in it.
    std::string magnitude = "stale";
    EXPECT_EQ(MakeFormatter().ToKmb(1500000, magnitude, 2), "1.50");
    EXPECT_EQ(magnitude, "million");
    EXPECT_EQ(MakeFormatter().ToKmb(12, magnitude, 2), "12.00");
    EXPECT_EQ(magnitude, "");
}

}  // namespace
