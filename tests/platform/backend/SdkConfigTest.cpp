/*
 * Checks how SdkConfig turns a JSON document into settings, at two levels of strictness. Parse
 * takes the text itself and throws on a wrong type or broken JSON, while Load takes a path and an
 * environment lookup and is expected to fall back to defaults when the file is missing or
 * malformed. The lookup is passed in as a function, so the tests do not depend on the variables of
 * the real process.
 */
#include "platform/backend/SdkConfig.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "platform/backend/BackendTestSupport.h"

namespace {
using Backend::SdkConfig;

// Answers null for every name, as getenv does for an unset variable, so what a test sees comes
// from the file or the defaults.
const char* NoEnvironment(const char*) { return nullptr; }

TEST(SdkConfigTest, ReadsEveryOutcome) {
    const SdkConfig config = SdkConfig::Parse(R"({
        "attribution": {"startFailure": "offline", "deviceId": "dev-1", "expectedApiKey": "k",
                        "link": {"url": "https://l/x", "deferred": true, "parameters": {"campaign": "spring"}}},
        "social": {"initFailure": "down", "expectedAppId": "a", "appLink": "https://l/a", "deferredAppLink": "https://l/d"}
    })",
                                              "sdk-config.json");
    EXPECT_EQ(config.attribution.startFailure, "offline");
    EXPECT_EQ(config.attribution.deviceId, "dev-1");
    EXPECT_EQ(config.attribution.expectedApiKey, "k");
    EXPECT_EQ(config.attribution.link.url, "https://l/x");
    EXPECT_TRUE(config.attribution.link.deferred);
    EXPECT_EQ(config.attribution.link.parameters.at("campaign"), "spring");
    EXPECT_EQ(config.social.initFailure, "down");
    EXPECT_EQ(config.social.expectedAppId, "a");
    EXPECT_EQ(config.social.appLink, "https://l/a");
    EXPECT_EQ(config.social.deferredAppLink, "https://l/d");
}

class SdkConfigErrorTest : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(SdkConfigErrorTest, NamesTheFileAndField) {
    try {
        SdkConfig::Parse(GetParam().first, "sdk-config.json");
        // Reached only when Parse accepts the document. An exception not derived from
        // std::runtime_error passes the catch below and fails the test as well.
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("sdk-config.json"), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().second), std::string::npos) << message;
    }
}

// The first four hold a value of the wrong type, and the expected text is the dotted path from the
// root: a string in deferred must be reported as attribution.link.deferred. The last lacks its
// closing braces, so there is no field to name.
INSTANTIATE_TEST_SUITE_P(Documents, SdkConfigErrorTest,
                         ::testing::Values(std::pair{R"({"attribution": 3})", "attribution"},
                                           std::pair{R"({"attribution": {"deviceId": 7}})", "attribution.deviceId"},
                                           std::pair{R"({"attribution": {"link": {"deferred": "yes"}}})",
                                                     "attribution.link.deferred"},
                                           std::pair{R"({"social": {"appLink": false}})", "social.appLink"},
                                           std::pair{R"({"social": {"expectedAppId": "x")", "not JSON"}));

TEST(SdkConfigTest, AMissingFileGivesTheDefaultsAndTheEnvironmentSetsTheExpectedIds) {
    BackendTest::TempFolder folder{"sdkconfig"};
    const auto env = [](const char* name) -> const char* {
        if (std::strcmp(name, SdkConfig::AttributionKeyVariable) == 0) return "env-key";
        if (std::strcmp(name, SdkConfig::SocialAppIdVariable) == 0) return "env-app";
        return nullptr;
    };
    const SdkConfig config = SdkConfig::Load(folder.Path() / "sdk-config.json", env);
    EXPECT_TRUE(config.attribution.startFailure.empty());
    EXPECT_TRUE(config.attribution.link.url.empty());
    EXPECT_EQ(config.attribution.expectedApiKey, "env-key");
    EXPECT_EQ(config.social.expectedAppId, "env-app");
}

TEST(SdkConfigTest, AMalformedFileGivesTheDefaultsWithoutQuotingIt) {
    BackendTest::TempFolder folder{"sdkconfig"};
    // The stream is a temporary, destroyed at the end of the statement, so the text is flushed and
    // closed before Load reads it.
    std::ofstream(folder.Path() / "sdk-config.json") << R"({"attribution": {"expectedApiKey": "secret-key")";
    BackendTest::LogCapture capture;
    const SdkConfig config = SdkConfig::Load(folder.Path() / "sdk-config.json", NoEnvironment);
    // The key is complete before the text breaks off, so an empty value shows that nothing is
    // taken from a half-read document.
    EXPECT_TRUE(config.attribution.expectedApiKey.empty());
    EXPECT_TRUE(capture.Has(Engine::LogLevel::Error, "sdk-config.json"));
    EXPECT_TRUE(capture.NeverMentions("secret-key"));
}

}  // namespace
