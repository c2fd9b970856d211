// A link's parts escaped: what stays, what becomes %XX, and the characters a caller keeps.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/UrlEscape.h"

namespace {

// Checks EscapeUrl against a table of texts, each with the characters to keep and the exact result
// expected.
struct EscapeCase {
    const char* name;
    std::string text, keep, escaped;
};

class UrlEscape : public testing::TestWithParam<EscapeCase> {};

TEST_P(UrlEscape, KeepsTheUnreservedAndEscapesEveryOtherByte) {
    EXPECT_EQ(Engine::EscapeUrl(GetParam().text, GetParam().keep), GetParam().escaped);
}

// Escaping goes byte by byte with capital hex digits, so the two bytes c3 a9 of one accented
// letter become %C3%A9. A slash stays only if keep holds it. Names become part of the test names,
// so they must differ.
INSTANTIATE_TEST_SUITE_P(
    Cases, UrlEscape,
    testing::Values(EscapeCase{"Unreserved", "AZaz09-_.~", "", "AZaz09-_.~"},
                    EscapeCase{"SpacePlusAndLineBreak", "a b+c\n", "", "a%20b%2Bc%0A"},
                    EscapeCase{"FieldsOfAMailLink", "x?subject=y&body=z", "", "x%3Fsubject%3Dy%26body%3Dz"},
                    EscapeCase{"BytesAboveAscii", "caf\xc3\xa9", "", "caf%C3%A9"},
                    EscapeCase{"APathKeepsItsSeparators", "Group A/pack 1.zip", "/", "Group%20A/pack%201.zip"},
                    EscapeCase{"SeparatorsEscapedUnlessKept", "a/b", "", "a%2Fb"}, EscapeCase{"Empty", "", "/", ""}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
