// Reading links: their parts, the query parameter the e-mail sign-in takes its code from, and the
// masked form the logs show.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "accounts/EmailLinkCommand.h"
#include "accounts/Uri.h"

using Pebblefen::Accounts::EmailLinkCommand;
using Pebblefen::Accounts::MaskedLink;
using Pebblefen::Accounts::PercentDecode;
using Pebblefen::Accounts::Uri;

namespace {

// The delimiters stay with their parts: Query keeps its leading ? and Fragment its leading #,
// while Scheme and Host come bare. Code that walks the query has to skip that first character.
TEST(UriTest, SplitsSchemeHostQueryAndFragment) {
    const auto uri = Uri::Parse("brisquel://email-signin/path?oobCode=ab&x=1#frag");
    ASSERT_TRUE(uri);
    EXPECT_EQ(uri->Scheme, "brisquel");
    EXPECT_EQ(uri->Host, "email-signin");
    EXPECT_EQ(uri->Path, "/path");
    EXPECT_EQ(uri->Query, "?oobCode=ab&x=1");
    EXPECT_EQ(uri->Fragment, "#frag");
    // The user name before the @ and the port after the colon are both left out of Host.
    EXPECT_EQ(Uri::Parse("https://user@host.example:8080/x")->Host, "host.example");
}

TEST(UriTest, RefusesTextsThatAreNotAbsoluteLinks) {
    // Each text breaks one rule: nothing at all, no scheme, an empty scheme, a scheme starting
    // with a digit, or white space in the scheme, in the query or at the very end.
    for (const char* text : {"", "no scheme", "email-signin?oobCode=1", "://x", "1abc://x", "bris quel://x",
                             "brisquel://email-signin?oobCode=a b", "brisquel://x\n"})
        EXPECT_FALSE(Uri::Parse(text)) << text;
}

TEST(UriTest, PercentDecodingKeepsABrokenEscape) {
    EXPECT_EQ(PercentDecode("a%20b%2Bc"), "a b+c");
    // A percent sign is decoded only when two hex digits follow. Here none follow; below, zz is
    // not hex and %4 has one digit, so the characters stay as they were.
    EXPECT_EQ(PercentDecode("100%"), "100%");
    EXPECT_EQ(PercentDecode("%zz%4"), "%zz%4");
}

TEST(UriTest, TheLoggedFormHidesEveryQueryAndFragmentValue) {
    EXPECT_EQ(MaskedLink("brisquel://email-signin?oobCode=SECRET&mode=signIn"),
              "brisquel://email-signin?oobCode=***&mode=***");
    EXPECT_EQ(MaskedLink("brisquel://survey?token=abc#t=9"), "brisquel://survey?token=***#t=***");
    // Only a value that is there gets masked: flag has no equals sign and empty= has nothing after
    // it, so both are shown unchanged.
    EXPECT_EQ(MaskedLink("https://x.example/a?flag&empty="), "https://x.example/a?flag&empty=");
    EXPECT_EQ(MaskedLink("https://x.example/plain"), "https://x.example/plain");
}

struct QueryCase {
    const char* link;
    const char* name;
    // An empty optional means the parameter is absent, which differs from an empty string, the
    // result for a parameter written as oobCode= with no value.
    std::optional<std::string> expected;
};

class GetQueryParameterTest : public ::testing::TestWithParam<QueryCase> {};

TEST_P(GetQueryParameterTest, ReadsTheFirstMatchingPiece) {
    const auto& c = GetParam();
    const auto uri = Uri::Parse(c.link);
    ASSERT_TRUE(uri) << c.link;
    EXPECT_EQ(EmailLinkCommand::GetQueryParameter(*uri, c.name), c.expected) << c.link;
}

// Names are decoded before they are compared, so oob%43ode matches because %43 is C, but case
// still counts. A piece is split at its first equals sign, which gives a=b as a value. A piece
// without an equals sign or without a name never matches, an extra question mark is skipped, and
// the fragment is not searched.
INSTANTIATE_TEST_SUITE_P(
    Cases, GetQueryParameterTest,
    ::testing::Values(QueryCase{"brisquel://email-signin?oobCode=abc", "oobCode", "abc"},
                      QueryCase{"brisquel://email-signin?mode=x&oobCode=a%20b", "oobCode", "a b"},
                      QueryCase{"brisquel://email-signin?oob%43ode=named", "oobCode", "named"},
                      QueryCase{"brisquel://email-signin?oobCode=first&oobCode=second", "oobCode", "first"},
                      QueryCase{"brisquel://email-signin?oobCode=", "oobCode", ""},
                      QueryCase{"brisquel://email-signin?oobCode=a=b", "oobCode", "a=b"},
                      QueryCase{"brisquel://email-signin??oobCode=q", "oobCode", "q"},
                      QueryCase{"brisquel://email-signin?=oobCode&oobCode", "oobCode", std::nullopt},
                      QueryCase{"brisquel://email-signin?&&", "oobCode", std::nullopt},
                      QueryCase{"brisquel://email-signin?OOBCODE=x", "oobCode", std::nullopt},
                      QueryCase{"brisquel://email-signin", "oobCode", std::nullopt},
                      QueryCase{"brisquel://email-signin?a=1#oobCode=frag", "oobCode", std::nullopt}));

}  // namespace
