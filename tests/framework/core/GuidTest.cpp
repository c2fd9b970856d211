// Session and incident ids: their text form and their randomness.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "framework/core/Guid.h"

using Pebblefen::Framework::Core::Guid;

namespace {

TEST(GuidTest, TheEmptyIdIsAllZeros) {
    EXPECT_TRUE(Guid::Empty().IsEmpty());
    EXPECT_EQ(Pebblefen::Framework::Core::Guid().ToString(), "00000000-0000-0000-0000-000000000000");
}

// A canonical id is 32 hex digits and four hyphens, hence 36 characters. The size is asserted
// first because the index checks below would read past a shorter text.
TEST(GuidTest, ANewIdIsARandomVersionFourIdInHyphenatedForm) {
    const std::string text = Guid::NewGuid().ToString();
    ASSERT_EQ(text.size(), 36u);
    for (std::size_t i : {8u, 13u, 18u, 23u}) EXPECT_EQ(text[i], '-') << text;
    EXPECT_EQ(text[14], '4') << text;
    // Index 19 opens the fourth group, whose top two bits hold the variant 10, so the digit can be
    // just 8, 9, a or b.
    EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos) << text;
}

TEST(GuidTest, NewIdsDiffer) {
    // A set drops equal ids, so a single repeat among the hundred would leave 99 or fewer.
    std::set<Guid> ids;
    for (int i = 0; i < 100; ++i) ids.insert(Guid::NewGuid());
    EXPECT_EQ(ids.size(), 100u);
}

TEST(GuidTest, TheTextFormReadsBackAndAnythingElseIsRefused) {
    const Guid id = Guid::NewGuid();
    EXPECT_EQ(Guid::Parse(id.ToString()), id);
    // Upper-case digits are accepted on reading, but the text is written back in lower case.
    EXPECT_EQ(Guid::Parse("0F8FAD5B-D9CB-469F-A165-70867728950E")->ToString(), "0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_FALSE(Guid::Parse(""));
    // The refusals here differ from a good id in one respect: no hyphens, a final g that is no hex
    // digit, and an underscore where the last hyphen belongs.
    EXPECT_FALSE(Guid::Parse("0f8fad5bd9cb469fa16570867728950e"));
    EXPECT_FALSE(Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950g"));
    EXPECT_FALSE(Guid::Parse("0f8fad5b-d9cb-469f-a165_70867728950e"));
}

}  // namespace
