/*
 * Drives the attribution SDK over a temporary folder and compares what its calls return with the
 * lines they leave in the call log. Most tests build an instance, start it with a key, make calls
 * and read the log back as JSON, so the order of the lines matters. Starting comes first: until it
 * has succeeded, events are logged as not started and revenue is refused. A table of start cases
 * ties one expected error to the return value, the state and the log. The last tests cover when
 * links reach their handler and where the device id comes from.
 */
#include "platform/backend/AttributionSdk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/backend/BackendTestSupport.h"
#include "platform/engine/AppFiles.h"

namespace {
using Backend::AttributionSdk;
using Backend::SdkConfig;

class AttributionSdkTest : public ::testing::Test {
protected:
    BackendTest::TempFolder folder{"attribution"};
    // Initialised after the folder, whose path it needs, because members are built in declaration
    // order. Every instance from Make shares it, so all of them work on the same folder.
    std::shared_ptr<Engine::AppFiles> files = std::make_shared<Engine::AppFiles>(folder.Path());

    // Each call builds a new instance over the shared files, which lets a test imitate a later
    // launch.
    std::unique_ptr<AttributionSdk> Make(SdkConfig config = {}) {
        return std::make_unique<AttributionSdk>(files, std::move(config));
    }
    std::string FileText(const std::filesystem::path& path) const {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(AttributionSdkTest, RecordsEventsAndRevenueOnceStarted) {
    auto sdk = Make();
    ASSERT_TRUE(sdk->Start("app-key", "app-secret"));
    sdk->SetCustomUserId("u1");
    sdk->Event("ZoneUnlock", {{"WorldId", "2"}, {"ZoneId", "5"}});
    EXPECT_TRUE(sdk->AdRevenue("AppLovin", "USD", 0.6));
    EXPECT_TRUE(sdk->Revenue("__iap__", "USD", 4.99));
    EXPECT_TRUE(sdk->InAppPurchase("gems_1", "EUR", 1.5, "t-1", true));

    const auto lines = sdk->Calls().ReadLines();
    // One line for each of the six calls, in call order: start, user id, event, ad revenue,
    // revenue, purchase. The size is asserted first because the indexing below has no bounds
    // check.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"call":"start","keyGiven":true,"secretGiven":true,"ok":true})"));
    EXPECT_EQ(lines[1], nlohmann::json::parse(R"({"call":"setCustomUserId","userId":"u1"})"));
    // Objects are compared by content, so the order of the keys in the log doesn't matter.
    EXPECT_EQ(lines[2],
              nlohmann::json::parse(
                  R"({"call":"event","started":true,"name":"ZoneUnlock","attributes":{"WorldId":"2","ZoneId":"5"}})"));
    EXPECT_EQ(lines[3],
              nlohmann::json::parse(
                  R"({"call":"adRevenue","started":true,"platform":"AppLovin","currency":"USD","amount":0.6})"));
    EXPECT_EQ(lines[4]["name"], "__iap__");
    EXPECT_EQ(lines[4]["amount"], 4.99);
    EXPECT_EQ(lines[5]["productId"], "gems_1");
    EXPECT_EQ(lines[5]["restored"], true);
    EXPECT_EQ(lines[5]["transactionId"], "t-1");
}

TEST_F(AttributionSdkTest, TheKeyIsNeverWritten) {
    auto sdk = Make();
    sdk->Start("very-secret-key-123", "very-secret-secret-456");
    const std::string text = FileText(sdk->Calls().Path());
    // Key and secret share the prefix "very-secret", so one search covers both, and a shortened
    // form that kept the prefix would be found too.
    EXPECT_EQ(text.find("very-secret"), std::string::npos);
}

TEST_F(AttributionSdkTest, CallsBeforeStartAreMarkedAndRevenueRefused) {
    auto sdk = Make();
    sdk->Event("LevelUp");
    EXPECT_FALSE(sdk->AdRevenue("AppLovin", "USD", 1.0));
    const auto lines = sdk->Calls().ReadLines();
    // The refused revenue leaves a line as well: a refusal shows in the log and is not dropped
    // from it.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["started"], false);
    EXPECT_EQ(lines[1]["started"], false);
}

TEST_F(AttributionSdkTest, ARevenueThatIsNotAFiniteAmountIsRefused) {
    auto sdk = Make();
    ASSERT_TRUE(sdk->Start("key"));
    EXPECT_FALSE(sdk->AdRevenue("AppLovin", "USD", std::numeric_limits<double>::quiet_NaN()));
    // Finite but negative, and refused all the same: the amount has to be finite and also not
    // below zero.
    EXPECT_FALSE(sdk->Revenue("r", "USD", -1.0));
    EXPECT_FALSE(sdk->InAppPurchase("p", "USD", std::numeric_limits<double>::infinity(), "t", false));
    // The start line is left out because that call succeeded; each refused amount must carry an
    // "error" field.
    for (const auto& line : sdk->Calls().ReadLines())
        if (line["call"] != "start") {
            EXPECT_TRUE(line.contains("error")) << line.dump();
        }
}

struct StartCase {
    const char* label;
    const char* key;
    // Empty accepts whatever non-empty key is given.
    const char* expectedKey;
    const char* failure;
    const char* error;  // empty: starts
};

class AttributionStartTest : public AttributionSdkTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(AttributionStartTest, StartsOnlyWithAnAcceptableKeyAndNoSetFailure) {
    SdkConfig config;
    config.attribution.expectedApiKey = GetParam().expectedKey;
    config.attribution.startFailure = GetParam().failure;
    auto sdk = Make(config);
    // The error column also decides success. For "AnotherKey", "other" is given where "k" is
    // expected, so the error is "invalid app key" and Start, IsStarted and the logged "ok" must
    // all be false.
    const bool expectStarted = std::string(GetParam().error).empty();

    EXPECT_EQ(sdk->Start(GetParam().key), expectStarted);
    EXPECT_EQ(sdk->IsStarted(), expectStarted);
    EXPECT_EQ(sdk->LastError(), GetParam().error);
    // A failed start has to be logged too, since at(0) throws on an empty list.
    EXPECT_EQ(sdk->Calls().ReadLines().at(0)["ok"], expectStarted);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, AttributionStartTest,
                         ::testing::Values(StartCase{"AnyKeyWhenNoneExpected", "k", "", "", ""},
                                           StartCase{"TheExpectedKey", "k", "k", "", ""},
                                           StartCase{"AnotherKey", "other", "k", "", "invalid app key"},
                                           StartCase{"NoKey", "", "", "", "no app key"},
                                           StartCase{"ASetFailure", "k", "", "offline", "offline"}),
                         [](const auto& testInfo) { return std::string(testInfo.param.label); });

TEST_F(AttributionSdkTest, TheConfiguredLinkReachesTheHandlerOnceAfterStart) {
    SdkConfig config;
    config.attribution.link = {"https://pebblefen.link/gift", true, {{"campaign", "spring"}}};
    auto sdk = Make(config);
    std::vector<AttributionSdk::Link> heard;
    sdk->SetLinkHandler([&](const AttributionSdk::Link& link) { heard.push_back(link); });
    // Setting the handler delivers nothing by itself; the configured link waits for the start.
    EXPECT_TRUE(heard.empty());

    sdk->Start("key");
    // A repeated start must not hand out the link again, hence exactly one entry below.
    sdk->Start("key");

    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].url, "https://pebblefen.link/gift");
    EXPECT_TRUE(heard[0].deferred);
    EXPECT_EQ(heard[0].parameters.at("campaign"), "spring");
}

TEST_F(AttributionSdkTest, ALinkDeliveredBeforeAHandlerIsHeldForIt) {
    auto sdk = Make();
    sdk->Start("key");
    sdk->DeliverLink({"pebblefen://open", false, {}});
    std::vector<std::string> heard;
    sdk->SetLinkHandler([&](const AttributionSdk::Link& link) { heard.push_back(link.url); });
    sdk->DeliverLink({"pebblefen://again", false, {}});
    // The held link comes first, then the one delivered while the handler was set.
    EXPECT_EQ(heard, (std::vector<std::string>{"pebblefen://open", "pebblefen://again"}));
}

TEST_F(AttributionSdkTest, TheDeviceIdIsKeptForTheInstallation) {
    const std::string first = Make()->DeviceId();
    EXPECT_EQ(first.size(), 32u);
    // The instance that gave the first id is already destroyed here, so an equal id can only come
    // from what was stored in the folder.
    EXPECT_EQ(Make()->DeviceId(), first);

    SdkConfig config;
    config.attribution.deviceId = "dev-1";
    // The configured id wins although the same folder already holds a stored one.
    EXPECT_EQ(Make(config)->DeviceId(), "dev-1");
}

}  // namespace
