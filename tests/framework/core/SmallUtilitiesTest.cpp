// Small shared helpers: the seeded shuffle, list comparison, bounds, link queries and image sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/ImageUtils.h"
#include "framework/core/ListExtensions.h"
#include "framework/core/MinMax.h"
#include "framework/core/SequenceEquality.h"
#include "framework/core/UriExtensions.h"

namespace {

using Query = std::map<std::string, std::string>;

// A repeatable random source with the Range call that Shuffle draws from. It counts the draws so
// that tests can check how many were needed.
struct SeededSource {
    std::mt19937 engine;
    int draws = 0;
    int Range(int min, int maxExclusive) {
        ++draws;
        // The caller's upper bound is exclusive while the standard distribution includes both
        // ends, hence the minus one: Range(0, 8) gives 0 to 7. An empty range would break the
        // distribution's precondition.
        return std::uniform_int_distribution<int>(min, maxExclusive - 1)(engine);
    }
};

TEST(ListExtensionsTest, ShuffleRepeatsForTheSameSeedAndKeepsTheItems) {
    std::vector<int> a{1, 2, 3, 4, 5, 6, 7, 8}, b = a;
    // Each list gets its own source with the same seed. With one shared source the second shuffle
    // would go on from where the first stopped, and the orders could differ.
    SeededSource first{std::mt19937(7)}, second{std::mt19937(7)};
    Pebblefen::Framework::Core::ListExtensions::Shuffle(a, first);
    Pebblefen::Framework::Core::ListExtensions::Shuffle(b, second);
    EXPECT_EQ(a, b);
    EXPECT_EQ(first.draws, 7) << "one draw per item but the last";
    // Sorting undoes the shuffle, so a lost or doubled item would show up in the comparison.
    std::sort(a.begin(), a.end());
    EXPECT_EQ(a, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(ListExtensionsTest, ShuffleOfTwoSwapsAboutHalfTheTimeAndOfOneDrawsNothing) {
    SeededSource random{std::mt19937(1)};
    int swapped = 0;
    for (int i = 0; i < 1000; ++i) {
        std::vector<char> two{'a', 'b'};
        Pebblefen::Framework::Core::ListExtensions::Shuffle(two, random);
        // The comparison counts as 1 when the items were swapped and 0 when not. A fair shuffle of
        // two gives about 500 in 1000, with a standard deviation near 16, so the limits of 400 and
        // 600 leave wide room.
        swapped += two[0] == 'b';
    }
    EXPECT_GT(swapped, 400);
    EXPECT_LT(swapped, 600);
    std::vector<char> one{'a'};
    // The shuffles above have already drawn from this source, so the count is cleared before the
    // single item is tried.
    random.draws = 0;
    Pebblefen::Framework::Core::ListExtensions::Shuffle(one, random);
    EXPECT_EQ(random.draws, 0);
}

TEST(SequenceEqualityTest, EqualListsHaveTheSameItemsInTheSameOrder) {
    using Pebblefen::Framework::Core::SequenceEquality;
    EXPECT_TRUE(SequenceEquality::AreEqual({}, {}));
    EXPECT_TRUE(SequenceEquality::AreEqual({1, 2}, {1, 2}));
    EXPECT_FALSE(SequenceEquality::AreEqual({1, 2}, {2, 1}));
    // A list that is merely the beginning of the other is not equal to it, so the lengths count
    // too.
    EXPECT_FALSE(SequenceEquality::AreEqual({1, 2}, {1, 2, 3}));
}

// The bounds are neither swapped nor rejected: (5, 2) stays Min 5 and Max 2. Code that needs an
// ordered range has to see to that itself.
TEST(MinMaxTest, KeepsBothBoundsAsGivenEvenWhenReversed) {
    const Pebblefen::Framework::Core::MinMax<int> bounds(5, 2);
    EXPECT_EQ(bounds.Min(), 5);
    EXPECT_EQ(bounds.Max(), 2);
}

// Legend: link, the parameters read from it.
struct QueryCase {
    std::string uri;
    Query expected;
};

class ParseQueryStringTest : public ::testing::TestWithParam<QueryCase> {};

TEST_P(ParseQueryStringTest, ReadsNamedValuesInOrder) {
    EXPECT_EQ(Pebblefen::Framework::Core::UriExtensions::ParseQueryString(GetParam().uri), GetParam().expected);
}

// A parameter counts when it has a name, an equals sign and a value that is not empty. A second
// equals sign belongs to the value, so a=1=2 gives "1=2". A dot may be part of a name but a hyphen
// may not: a-b=1 is dropped whole and does not turn into b=1.
INSTANTIATE_TEST_SUITE_P(
    Links, ParseQueryStringTest,
    ::testing::Values(QueryCase{"https://example.test/s?a=1&b.c=2", {{"a", "1"}, {"b.c", "2"}}},
                      QueryCase{"brisquel://survey?token=ab%20cd", {{"token", "ab%20cd"}}},  // not decoded
                      QueryCase{"https://example.test/s?flag&a=&b=2", {{"b", "2"}}},         // no "=", empty value
                      QueryCase{"https://example.test/s?a=1=2|b=x^y",
                                {{"a", "1=2"}, {"b", "x"}}},                      // "|" and "^" end a value
                      QueryCase{"https://example.test/s?a=1#b=2", {{"a", "1"}}},  // the fragment is not read
                      QueryCase{"https://h.test?x=1", {{"x", "1"}}}, QueryCase{"https://h.test/path", {}},
                      QueryCase{"https://example.test/s?a-b=1&c=2", {{"c", "2"}}}));

// A repeated name throws; neither the first nor the last value wins quietly.
TEST(ParseQueryStringFailure, ANameTwiceFails) {
    EXPECT_THROW(Pebblefen::Framework::Core::UriExtensions::ParseQueryString("https://example.test/s?a=1&a=2"),
                 std::invalid_argument);
}

TEST(ParseQueryStringFailure, AVeryLongValueIsReadWhole) {
    // Long enough to bring down a matcher that recurses once per character.
    const std::string value(200000, 'v');
    EXPECT_EQ(Pebblefen::Framework::Core::UriExtensions::ParseQueryString("https://h.test/?a=" + value).at("a").size(),
              value.size());
}

std::string Header(std::initializer_list<int> bytes) {
    std::string s;
    // The cast is needed because values such as 0x89 do not fit a signed char. Adding byte by byte
    // also keeps zeros, where a string built from a C literal would end.
    for (int b : bytes) s.push_back(static_cast<char>(b));
    return s;
}

// Legend: the first bytes of a file, its size.
struct ImageCase {
    // Also used as the name of the generated test, so it must be unique and made of letters,
    // digits or underscores.
    std::string name;
    std::string bytes;
    float width, height;
};

class ImageSizeTest : public ::testing::TestWithParam<ImageCase> {};

TEST_P(ImageSizeTest, ReadsTheSizeFromTheHeader) {
    std::istringstream in(GetParam().bytes);
    const Engine::Vec2 size = Pebblefen::Framework::Core::ImageUtils::GetDimensions(in);
    EXPECT_EQ(size.x, GetParam().width);
    EXPECT_EQ(size.y, GetParam().height);
}

// PNG and JPEG store the high byte first, GIF and BMP the low byte, so 640 is 02 80 in the former
// and 80 02 in the latter. JPEG gives the height before the width. The wide GIF's 40000 would turn
// negative in a signed 16-bit number, and the top-down BMP holds -480, whose sign must be dropped.
INSTANTIATE_TEST_SUITE_P(
    Formats, ImageSizeTest,
    ::testing::Values(
        ImageCase{"Png", Header({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13,
                                 'I',  'H', 'D', 'R', 0,    0,    2,    0x80, 0, 0, 1, 0xE0}),
                  640, 480},
        ImageCase{"Gif87", "GIF87a" + Header({0x80, 0x02, 0xE0, 0x01}), 640, 480},
        ImageCase{"Gif89Wide", "GIF89a" + Header({0x40, 0x9C, 0x01, 0x00}), 40000, 1},
        ImageCase{"Bmp", "BM" + std::string(16, '\0') + Header({0x80, 0x02, 0, 0, 0xE0, 0x01, 0, 0}), 640, 480},
        ImageCase{"BmpTopDown", "BM" + std::string(16, '\0') + Header({0x80, 0x02, 0, 0, 0x20, 0xFE, 0xFF, 0xFF}), 640,
                  480},
        ImageCase{"JpegAfterAnApp0Segment",
                  Header({0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 'J', 'F', 0xFF, 0xC0, 0, 17, 8, 0x01, 0xE0, 0x02, 0x80}), 640,
                  480}),
    [](const auto& testInfo) { return testInfo.param.name; });

// Legend: bytes that are no readable image.
class ImageFailureTest : public ::testing::TestWithParam<std::string> {};

// Accepts an exception of any type, since input may fail at the signature, by ending early or
// inside a segment.
TEST_P(ImageFailureTest, IsRefused) {
    std::istringstream in(GetParam());
    EXPECT_ANY_THROW(Pebblefen::Framework::Core::ImageUtils::GetDimensions(in));
}

INSTANTIATE_TEST_SUITE_P(Bytes, ImageFailureTest,
                         ::testing::Values("just some text", "GIF", "",
                                           Header({0xFF, 0xD8, 0xFF, 0xC2, 0, 17, 8, 0x01, 0xE0, 0x02, 0x80,
                                                   0x03}),                                      // progressive
                                           Header({0xFF, 0xD8, 0xFF, 0xE0, 0, 1, 0, 0, 0, 0}),  // bad length
                                           Header({0xFF, 0xD8, 0x00})));

TEST(ImageFailure, TextIsAnUnknownFormat) {
    std::istringstream in("just some text");
    try {
        Pebblefen::Framework::Core::ImageUtils::GetDimensions(in);
        // Without this line the test would pass when nothing is thrown, because the checks sit in
        // the catch block.
        FAIL() << "text was read as an image";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Could not recognize image format.");
    }
}

}  // namespace
