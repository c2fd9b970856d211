/*
 * Drives SocialSdk through a temporary folder and reads back the JSON lines it writes, one for
 * each call made. Init decides the state that later calls are marked with: events logged before it
 * are still recorded, but with initialized set to false. A config passed in at construction sets
 * the app id to accept, a failure to report and the links to hand out.
 */
#include "platform/backend/SocialSdk.h"

#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/backend/BackendTestSupport.h"
#include "platform/engine/AppFiles.h"

namespace {
using Backend::SdkConfig;
using Backend::SocialSdk;

class SocialSdkTest : public ::testing::Test {
protected:
    BackendTest::TempFolder folder{"social"};
    std::shared_ptr<Engine::AppFiles> files = std::make_shared<Engine::AppFiles>(folder.Path());

    std::unique_ptr<SocialSdk> Make(SdkConfig config = {}) {
        return std::make_unique<SocialSdk>(files, std::move(config));
    }
};

TEST_F(SocialSdkTest, RecordsActivationAndAppEventsOnceInitialised) {
    auto sdk = Make();
    int done = 0;
    sdk->Init("app-id", [&] { ++done; });
    // Checked with nothing run in between, so the callback must have been called by the time Init
    // returns.
    EXPECT_EQ(done, 1);
    ASSERT_TRUE(sdk->IsInitialized());
    sdk->ActivateApp();
    // 2.5 and 4.5 are exact in binary, so the float amounts equal the parsed doubles. A value such
    // as 0.1 would not compare equal.
    sdk->LogAppEvent("Tutorial", 2.5f, {{"step", "3"}});
    sdk->LogAppEvent("Opened", std::nullopt);
    sdk->LogPurchase(4.5f, "USD");

    const auto lines = sdk->Calls().ReadLines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"call":"init","appIdGiven":true,"ok":true})"));
    EXPECT_EQ(lines[1], nlohmann::json::parse(R"({"call":"activateApp","initialized":true})"));
    EXPECT_EQ(
        lines[2],
        nlohmann::json::parse(
            R"({"call":"logAppEvent","initialized":true,"name":"Tutorial","amount":2.5,"parameters":{"step":"3"}})"));
    // An event without an amount leaves the key out altogether, instead of writing null or 0.
    EXPECT_FALSE(lines[3].contains("amount"));
    EXPECT_EQ(lines[4],
              nlohmann::json::parse(
                  R"({"call":"logPurchase","initialized":true,"amount":4.5,"currency":"USD","parameters":{}})"));
}

TEST_F(SocialSdkTest, TheAppIdIsNeverWritten) {
    auto sdk = Make();
    sdk->Init("social-app-id-98765");
    std::ifstream in(sdk->Calls().Path());
    const std::string text(std::istreambuf_iterator<char>(in), {});
    // Searching for the tail of the id also catches a shortened form of it.
    EXPECT_EQ(text.find("98765"), std::string::npos);
}

struct InitCase {
    const char* label;
    const char* appId;
    const char* expectedAppId;
    const char* failure;
    // Also gives the expected state: "invalid app id" means that IsInitialized must be false.
    const char* error;  // empty: initialises
};

// The fixture already derives from ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class SocialInitTest : public SocialSdkTest, public ::testing::WithParamInterface<InitCase> {};

TEST_P(SocialInitTest, InitialisesOnlyWithAnAcceptableIdAndNoSetFailure) {
    SdkConfig config;
    config.social.expectedAppId = GetParam().expectedAppId;
    config.social.initFailure = GetParam().failure;
    auto sdk = Make(config);
    bool done = false;
    sdk->Init(GetParam().appId, [&] { done = true; });
    // The callback must run on failure too, or a caller waiting for it would never go on.
    EXPECT_TRUE(done);
    EXPECT_EQ(sdk->IsInitialized(), std::string(GetParam().error).empty());
    EXPECT_EQ(sdk->LastError(), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, SocialInitTest,
                         ::testing::Values(InitCase{"AnyIdWhenNoneExpected", "a", "", "", ""},
                                           InitCase{"TheExpectedId", "a", "a", "", ""},
                                           InitCase{"AnotherId", "b", "a", "", "invalid app id"},
                                           InitCase{"NoId", "", "", "", "no app id"},
                                           InitCase{"ASetFailure", "a", "", "no network", "no network"}),
                         [](const auto& testInfo) { return std::string(testInfo.param.label); });

TEST_F(SocialSdkTest, AppLinksComeFromTheConfigOnceInitialised) {
    SdkConfig config;
    config.social.appLink = "https://pebblefen.link/a";
    config.social.deferredAppLink = "https://pebblefen.link/install";
    auto sdk = Make(config);
    std::vector<std::string> answers;
    const auto keep = [&](std::string url) { answers.push_back(std::move(url)); };

    // Asked before Init on purpose: the callback still runs, with an empty string, although the
    // config holds a link. That is the first of the three answers compared below.
    sdk->GetAppLink(keep);
    sdk->Init("id");
    sdk->GetAppLink(keep);
    sdk->FetchDeferredAppLink(keep);

    EXPECT_EQ(answers, (std::vector<std::string>{"", "https://pebblefen.link/a", "https://pebblefen.link/install"}));
}

TEST_F(SocialSdkTest, CallsBeforeInitAreMarked) {
    auto sdk = Make();
    sdk->ActivateApp();
    sdk->LogAppEvent("Early", std::nullopt);
    for (const auto& line : sdk->Calls().ReadLines()) EXPECT_EQ(line["initialized"], false) << line.dump();
}

}  // namespace
