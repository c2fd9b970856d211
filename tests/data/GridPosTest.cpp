/*
 * Checks a grid position of three integers in its two roles, as a key in hash maps and as a text
 * key in saves. The hash tests pin the exact 32-bit result and show that colliding keys are still
 * told apart by equality. The converter tests fix the "x,y,z" form and which exception a malformed
 * text raises.
 */
#include "data/GridPos.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "data/GridPosConverter.h"

namespace {

using Pebblefen::Data::GridPos;
using Pebblefen::Data::GridPosConverter;

TEST(GridPosTest, EqualCoordinatesAreEqualAndHashAlike) {
    const GridPos a{3, -2, 1}, b{3, -2, 1};
    EXPECT_TRUE(a.Equals(&b));
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    // Equals takes a pointer, and null equals no position.
    EXPECT_FALSE(a.Equals(nullptr));
    const GridPos c{3, -2, 0};
    EXPECT_FALSE(a.Equals(&c));
}

TEST(GridPosTest, HashFoldsTheCoordinatesAndCanCollide) {
    EXPECT_EQ((GridPos{0, 0, 0}).GetHashCode(), 4459);
    EXPECT_EQ((GridPos{2, 3, 4}).GetHashCode(), 49 * 2 + 7 * 3 + 4 + 4459);
    // 49 = 7 x 7: a step in x hashes like seven steps in y, and the keys stay apart.
    const GridPos x{1, 0, 0}, y{0, 7, 0};
    EXPECT_EQ(x.GetHashCode(), y.GetHashCode());
    EXPECT_FALSE(x.Equals(&y));
    std::unordered_map<GridPos, int> map{{x, 1}, {y, 2}};
    EXPECT_EQ(map.at(x), 1);
    EXPECT_EQ(map.at(y), 2);
}

TEST(GridPosTest, HashWrapsInThirtyTwoBits) {
    const GridPos big{0x7fffffff, 0, 0};
    // Worked out in unsigned arithmetic, where overflow wraps; in signed arithmetic it would be
    // undefined. The low 32 bits read as a signed number give -2147479238.
    EXPECT_EQ(big.GetHashCode(), static_cast<std::int32_t>(49u * 0x7fffffffu + 4459u));
}

TEST(GridPosTest, ConvertsToAndFromIntegerVectors) {
    EXPECT_EQ(GridPos::FromVector3({4, 5, 6}), (GridPos{4, 5, 6}));
    EXPECT_EQ((GridPos{4, 5, 6}).ToVector3(), (Pebblefen::Data::Vector3Int{4, 5, 6}));
    // Starts with a z of 9 to show that FromVector2 sets z to 0 instead of leaving it alone.
    GridPos key{9, 9, 9};
    GridPos::FromVector2({-1, 2}, key);
    EXPECT_EQ(key, (GridPos{-1, 2, 0}));
}

TEST(GridPosTest, LogTextIsParenthesised) { EXPECT_EQ((GridPos{3, -2, 0}).ToString(), "(3,-2,0)"); }

TEST(GridPosConverterTest, WritesAndReadsTheSaveKeyForm) {
    const GridPos pos{3, -2, 0};
    EXPECT_EQ(GridPosConverter::ConvertTo(&pos), "3,-2,0");
    EXPECT_EQ(GridPosConverter::ConvertFrom("3,-2,0"), pos);
    // Null becomes three empty pieces rather than an error.
    EXPECT_EQ(GridPosConverter::ConvertTo(nullptr), ",,");
    EXPECT_EQ(GridPosConverter::ConvertFrom("1,2,3,99"), (GridPos{1, 2, 3}));  // later pieces ignored
    EXPECT_EQ(GridPosConverter::ConvertFrom("-2147483648,2147483647,+4"), (GridPos{INT32_MIN, INT32_MAX, 4}));
}

// Legend: text that is not a key, the error it raises.
struct BadKey {
    const char* text;
    // True both for too few pieces, as in "3,-2", and for a number beyond 32 bits, as in
    // 2147483648, one above the maximum.
    bool outOfRange;  // else std::invalid_argument
};

class GridPosConverterBadKeyTest : public ::testing::TestWithParam<BadKey> {};

TEST_P(GridPosConverterBadKeyTest, IsRefused) {
    const auto& c = GetParam();
    if (c.outOfRange)
        EXPECT_THROW(GridPosConverter::ConvertFrom(c.text), std::out_of_range);
    else
        EXPECT_THROW(GridPosConverter::ConvertFrom(c.text), std::invalid_argument);
}

// "1.5" and "3x" begin with a valid number, so these rows make sure that a piece is refused unless
// the whole of it is an integer.
INSTANTIATE_TEST_SUITE_P(Texts, GridPosConverterBadKeyTest,
                         ::testing::Values(BadKey{"3,-2", true}, BadKey{"", true}, BadKey{"1,2,x", false},
                                           BadKey{"1,,3", false}, BadKey{"1.5,2,3", false}, BadKey{"1,2,3x", false},
                                           BadKey{"2147483648,0,0", true}));

}  // namespace
