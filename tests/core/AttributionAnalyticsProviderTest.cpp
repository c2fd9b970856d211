// The attribution adapter: which events reach the attribution SDK and under which names, when
// the SDK starts, and where ad revenue goes.
#include "core/AttributionAnalyticsProvider.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "MonitorTestSupport.h"
#include "core/AttributionSdkSettings.h"
#include "platform/backend/AttributionSdk.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

namespace {
using Pebblefen::Core::AttributionAnalyticsProvider;
using Pebblefen::Core::AttributionSdkSettings;
using Pebblefen::Framework::Core::EventParameters;

// Runs the adapter against a real SDK object whose call log is the evidence. Init is left to each
// test, because several of them check what happens before it or without the tagged object.
class AttributionAnalyticsProviderTest : public testing::Test {
protected:
    MonitorTest::EngineHarness engine;
    std::shared_ptr<Engine::AppFiles> files = std::make_shared<Engine::AppFiles>(engine.folder / "sdk");
    std::shared_ptr<Backend::AttributionSdk> sdk =
        std::make_shared<Backend::AttributionSdk>(files, Backend::SdkConfig{});
    std::shared_ptr<AttributionSdkSettings> settings =
        std::make_shared<AttributionSdkSettings>("app-key-1", "app-secret-1");
    // Declared after the engine, SDK and settings it is built from, since members are constructed
    // in the order of their declaration.
    AttributionAnalyticsProvider provider{sdk, settings, Di::Optional<Engine::Runtime>(engine.runtime)};

    void AddSdkObject() { engine.runtime->Scenes().CreateScene("Boot").CreateObject("SingularSdk").tag = "Singular"; }
    // The object comes first because Init looks for it once and starts the SDK when it is there. A
    // failed ASSERT leaves this helper, not the calling test.
    void Started() {
        AddSdkObject();
        provider.Init();
        ASSERT_TRUE(sdk->IsStarted());
    }
    // The names of the events the SDK received, in order.
    std::vector<std::string> EventNames() const {
        // Picks lines by the kind of call and does not look at whether the SDK accepted them. An
        // event refused by a stopped SDK would be listed as well.
        std::vector<std::string> names;
        for (const auto& line : sdk->Calls().ReadLines())
            if (line["call"] == "event") names.push_back(line["name"]);
        return names;
    }
};

// event | parameters | what the SDK receives
struct ForwardCase {
    std::string event;
    EventParameters parameters;
    // Expected names in sending order. An empty list means the adapter drops the event.
    std::vector<std::string> sent;
};

class AttributionForwardingTest : public AttributionAnalyticsProviderTest,
                                  public testing::WithParamInterface<ForwardCase> {};

// An event is either dropped, sent under its own name, or sent under its own name and then again
// under a longer one built from its parameters.
TEST_P(AttributionForwardingTest, OnlyTheMilestonesGoThroughSomeWithTheirNamedTwin) {
    Started();
    provider.SendEvent(GetParam().event, GetParam().parameters);
    EXPECT_EQ(EventNames(), GetParam().sent);
}

// WorldId 2 and ZoneId 5 give the twin ZoneUnlock_World2_5, while a missing ZoneId leaves just the
// plain event. TutorialComplete and AreaComplete take their suffix from Phase and Id in the same
// way. CurrencyDebit passes for Type Gems and is dropped for Coins or no Type. Names are matched
// with their case, so levelup is not LevelUp.
INSTANTIATE_TEST_SUITE_P(
    Events, AttributionForwardingTest,
    testing::Values(
        ForwardCase{"ZoneUnlock", {{"WorldId", "2"}, {"ZoneId", "5"}}, {"ZoneUnlock", "ZoneUnlock_World2_5"}},
        ForwardCase{"ZoneUnlock", {{"WorldId", "2"}}, {"ZoneUnlock"}},
        ForwardCase{"TutorialComplete", {{"Phase", "Intro"}}, {"TutorialComplete", "TutorialComplete_Intro"}},
        ForwardCase{"TutorialComplete", {}, {"TutorialComplete"}},
        ForwardCase{"AreaComplete", {{"Id", "Cafe"}}, {"AreaComplete", "AreaComplete_Cafe"}},
        ForwardCase{"AreaComplete", {}, {"AreaComplete"}},
        ForwardCase{"CurrencyDebit", {{"Type", "Gems"}, {"Amount", "5"}}, {"CurrencyDebit"}},
        ForwardCase{"CurrencyDebit", {{"Type", "Coins"}}, {}}, ForwardCase{"CurrencyDebit", {}, {}},
        ForwardCase{"RateApp", {}, {"RateApp"}}, ForwardCase{"LevelUp", {{"Level", "4"}}, {"LevelUp"}},
        ForwardCase{"PurchaseStartBuy", {}, {"PurchaseStartBuy"}}, ForwardCase{"ZeroEnergy", {}, {"ZeroEnergy"}},
        ForwardCase{"FirstPurchase", {}, {"FirstPurchase"}}, ForwardCase{"TaskCompleted", {{"Id", "t1"}}, {}},
        ForwardCase{"ErrorLog", {{"Message", "x"}}, {}}, ForwardCase{"levelup", {}, {}}));

TEST_F(AttributionAnalyticsProviderTest, TheWholeMapGoesWithTheEventAndItsTwin) {
    Started();
    // SessionId plays no part in the twin's name, so finding it in both lines shows that the map
    // is passed on whole, not cut down to the values used for the name.
    provider.SendEvent("ZoneUnlock", {{"WorldId", "2"}, {"ZoneId", "5"}, {"SessionId", "s-1"}});
    const auto lines = sdk->Calls().ReadLines();
    const nlohmann::json attributes = {{"SessionId", "s-1"}, {"WorldId", "2"}, {"ZoneId", "5"}};
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[1]["attributes"], attributes);
    EXPECT_EQ(lines[2]["attributes"], attributes);
}

// SendEvent waits for Init, but SendPlayVideoEvent does not check readiness. The single logged
// line is therefore the video, under the name AdPlayed, with the given text as its type.
TEST_F(AttributionAnalyticsProviderTest, BeforeInitEventsAreDroppedButAPlayedVideoIsSent) {
    provider.SendEvent("LevelUp", {{"Level", "4"}});
    provider.SendPlayVideoEvent("MoreEnergy");
    EXPECT_FALSE(provider.IsReady());
    const auto lines = sdk->Calls().ReadLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "AdPlayed");
    EXPECT_EQ(lines[0]["attributes"], (nlohmann::json{{"ad_type", "rewarded_video"}, {"type", "MoreEnergy"}}));
}

TEST_F(AttributionAnalyticsProviderTest, InitStartsTheSdkWithTheConfiguredKeyAndNeverWritesIt) {
    Started();
    EXPECT_TRUE(provider.IsReady());
    const auto text = TestSupport::ReadText(sdk->Calls().Path());
    // The whole log file is searched as raw text, so a key written into any field would be found.
    // The log records just whether a key and a secret were given.
    EXPECT_EQ(text.find("app-key-1"), std::string::npos);
    EXPECT_EQ(text.find("app-secret-1"), std::string::npos);
    const auto lines = sdk->Calls().ReadLines();
    EXPECT_EQ(lines[0]["call"], "start");
    EXPECT_EQ(lines[0]["keyGiven"], true);
    EXPECT_EQ(lines[0]["secretGiven"], true);
}

// IsReady tells that Init has run, not that the SDK accepted the key. Code that needs a running
// SDK has to ask the SDK itself.
TEST_F(AttributionAnalyticsProviderTest, AnotherKeyThanTheServiceExpectsLeavesTheSdkStopped) {
    // Has to be set before Init, because the key is compared when the SDK is started.
    sdk->Config().attribution.expectedApiKey = "the-real-key";
    AddSdkObject();
    provider.Init();
    EXPECT_FALSE(sdk->IsStarted());
    EXPECT_TRUE(provider.IsReady());
}

TEST_F(AttributionAnalyticsProviderTest, WithoutTheTaggedObjectTheSdkStaysStoppedButTheAdapterIsReady) {
    provider.Init();
    EXPECT_TRUE(provider.IsReady());
    EXPECT_FALSE(sdk->IsStarted());
    // The adapter is ready and passes the event on. The refusal happens in the SDK, which still
    // logs the call with started set to false.
    provider.SendEvent("LevelUp", {});
    const auto lines = sdk->Calls().ReadLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["started"], false);  // forwarded, refused by the SDK
}

// The provider just announces ad revenue; adding it up and reporting it is left to whoever
// listens. Sending it to the SDK here as well would count the same revenue twice.
TEST_F(AttributionAnalyticsProviderTest, AdRevenueGoesToTheHandlersNotToTheSdk) {
    Started();
    std::vector<std::string> heard;
    const auto id =
        provider.AddOnAdRevenueEvent([&](std::string_view platform, std::string_view currency, double revenue) {
            heard.push_back(std::string(platform) + "/" + std::string(currency) + "/" + std::to_string(revenue));
        });
    provider.SendAdRevenueEvent("AppLovin", "AppLovinMax", "unit-1", "REWARDED", "USD", 0.25);
    // The second impression of 0.5 comes after the handler is removed, so the list must still hold
    // one entry.
    provider.RemoveOnAdRevenueEvent(id);
    provider.SendAdRevenueEvent("AppLovin", "AppLovinMax", "unit-1", "REWARDED", "USD", 0.5);
    // std::to_string writes a double with six decimals, which turns 0.25 into 0.250000.
    EXPECT_EQ(heard, (std::vector<std::string>{"AppLovin/USD/0.250000"}));
    EXPECT_EQ(sdk->Calls().ReadLines().size(), 1u);  // only the start
}

TEST_F(AttributionAnalyticsProviderTest, PurchasesAreReportedOnceReadyAndAMissingOrderIsLogged) {
    const AttributionAnalyticsProvider::Order order{"gems_1", "USD", 4.99, "t-1"};
    provider.SendProductRevenueEvent(&order, false);  // before Init: nothing
    Started();
    provider.SendProductRevenueEvent(&order, true);
    // A null order must neither crash nor produce an SDK call. The log ends with two lines: the
    // start and the one purchase made after Init with a real order.
    provider.SendProductRevenueEvent(nullptr, false);
    const auto lines = sdk->Calls().ReadLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["call"], "inAppPurchase");
    EXPECT_EQ(lines[1]["productId"], "gems_1");
    EXPECT_EQ(lines[1]["transactionId"], "t-1");
    EXPECT_EQ(lines[1]["restored"], true);
}

// Init is never called here, so the id must be passed on without waiting for readiness.
TEST_F(AttributionAnalyticsProviderTest, TheUserIdBecomesTheCustomUserId) {
    provider.SetUserId("u-42");
    const auto lines = sdk->Calls().ReadLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["call"], "setCustomUserId");
    EXPECT_EQ(lines[0]["userId"], "u-42");
}

TEST(AttributionSdkSettingsTest, TheKeysComeFromTheEnvironment) {
    // The lookup is passed in as a function, so the test does not touch the real environment. A
    // null result stands for a variable that is not set.
    const AttributionSdkSettings settings([](const char* name) -> const char* {
        if (std::string(name) == AttributionSdkSettings::KeyVariable) return "k";
        return nullptr;
    });
    EXPECT_EQ(settings.ApiKey(), "k");
    // An unset variable becomes an empty string. HasKey depends on the key alone, so it holds even
    // though the secret is missing.
    EXPECT_EQ(settings.Secret(), "");
    EXPECT_TRUE(settings.HasKey());
    EXPECT_FALSE(Pebblefen::Core::AttributionSdkSettings([](const char*) -> const char* { return nullptr; }).HasKey());
}

}  // namespace
