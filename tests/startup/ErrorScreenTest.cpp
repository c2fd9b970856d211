/*
 * Checks the text of the support mail link built for the error screen, and which links the opener
 * accepts, using a recording opener.
 */
#include "startup/ErrorScreen.h"

#include <gtest/gtest.h>

#include "platform/engine/UrlOpener.h"

using Pebblefen::Startup::ErrorScreen;

TEST(ErrorScreen, SupportMailCarriesTheUserIdLineEvenWithoutAUser) {
    // A space must become %20, since a mailto link does not read "+" as a space.
    EXPECT_EQ(ErrorScreen::Escape("a b+c\n"), "a%20b%2Bc%0A");
    std::string url = ErrorScreen::SupportMailUrl("");
    EXPECT_EQ(url.rfind("mailto:", 0), 0u);
    EXPECT_NE(url.find("?subject=Glimmercup%20Cafe&body="), std::string::npos) << url;
    EXPECT_NE(url.find("&body=How%20can%20we%20help%3F%0A%0A%0A%0A%0A%0A%0A%0AUser%20Id%3A"), std::string::npos) << url;
    // The label is 12 characters when escaped, so an empty id leaves nothing after it.
    EXPECT_EQ(url.substr(url.size() - 12), "User%20Id%3A");
    EXPECT_NE(ErrorScreen::SupportMailUrl("U1").find("User%20Id%3AU1"), std::string::npos);
}

TEST(UrlOpener, OpensOnlyWebAndMailLinks) {
    Engine::RecordingUrlOpener opener;
    EXPECT_TRUE(opener.Open("mailto:a@b.example?subject=x"));
    EXPECT_TRUE(opener.Open("https://example.com/page"));
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));
    EXPECT_FALSE(opener.Open("javascript:alert(1)"));
    // The scheme is allowed here; the line break alone gets it refused.
    EXPECT_FALSE(opener.Open("https://a.example/\n--evil"));
    EXPECT_EQ(opener.opened.size(), 2u);
}
