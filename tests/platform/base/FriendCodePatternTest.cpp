/*
 * Checks how a typed friend code is recognised, cleaned of dashes for sending, and grouped for
 * display. Recognition looks at the text as typed, while the cleaned text keeps everything but the
 * dashes.
 */
#include "platform/base/FriendCodePattern.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Legend: what the player typed; whether the add button turns on; the text sent.
struct CodeCase {
    std::string typed;
    bool valid;
    std::string sent;
};

class FriendCodePatternTest : public testing::TestWithParam<CodeCase> {};

TEST_P(FriendCodePatternTest, AcceptsACodeAnywhereAndSendsTheWholeFieldWithoutDashes) {
    const auto& c = GetParam();
    EXPECT_EQ(Engine::FriendCodePattern::Contains(c.typed), c.valid) << c.typed;
    EXPECT_EQ(Engine::FriendCodePattern::WithoutDashes(c.typed), c.sent);
}

// Dashes belong in both places or in neither. "AB1-CD2EF3" is refused although it cleans to
// "AB1CD2EF3", which is accepted, so the check must run before the dashes are removed.
INSTANTIATE_TEST_SUITE_P(
    Codes, FriendCodePatternTest,
    testing::Values(CodeCase{"AB1-CD2-EF3", true, "AB1CD2EF3"}, CodeCase{"AB1CD2EF3", true, "AB1CD2EF3"},
                    CodeCase{"ab1-cd2-ef3", false, "ab1cd2ef3"}, CodeCase{"ab1cd2ef3", false, "ab1cd2ef3"},
                    CodeCase{"code: AB1-CD2-EF3!", true, "code: AB1CD2EF3!"},
                    CodeCase{"xxAB1CD2EF3yy", true, "xxAB1CD2EF3yy"}, CodeCase{"AB1-CD2-EF", false, "AB1CD2EF"},
                    CodeCase{"AB1CD2EF", false, "AB1CD2EF"}, CodeCase{"AB1-CD2EF3", false, "AB1CD2EF3"},
                    CodeCase{"", false, ""}, CodeCase{"Enter friend code.", false, "Enter friend code."},
                    CodeCase{"AB1--CD2-EF3", false, "AB1CD2EF3"}));

TEST(FriendCodeGrouping, NineCharactersShowInThreeGroups) {
    EXPECT_EQ(Engine::FriendCodePattern::Grouped("123456789"), "123-456-789");
    // Text that is not nine characters long comes back unchanged.
    EXPECT_EQ(Engine::FriendCodePattern::Grouped("12345"), "12345");
    EXPECT_EQ(Engine::FriendCodePattern::Grouped(""), "");
}

}  // namespace
