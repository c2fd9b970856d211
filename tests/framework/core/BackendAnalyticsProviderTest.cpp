/*
 * Checks how the backend provider holds events until its client is ready and what it attaches to
 * them. Events sent early are stored along with the global parameters of that moment; Init makes
 * the provider ready, and Tick then sends what was stored. Once ready, events go to the fake
 * backend within the call itself. Ad revenue and user properties take another path: sent too
 * early, they are lost and not queued.
 */
#include "framework/core/BackendAnalyticsProvider.h"

#include <gtest/gtest.h>

#include "framework/core/AnalyticsTestSupport.h"
#include "platform/async/Scheduler.h"
#include "support/QuietLog.h"

namespace {
using namespace AnalyticsTest;
using Pebblefen::Framework::Core::AnalyticsParameter;
using Pebblefen::Framework::Core::BackendAnalyticsProvider;
using Pebblefen::Framework::Core::DependencyStatus;
using Pebblefen::Framework::Core::DesignEvent;

// The provider shares the backend with the fixture, so a test can change its status or read its
// log at any time. Both shared pointers are declared first because the provider is built from
// them.
class BackendAnalyticsProviderTest : public ::testing::Test {
protected:
    BackendAnalyticsProviderTest() { TestSupport::SetLogQuiet(true); }
    ~BackendAnalyticsProviderTest() override { TestSupport::SetLogQuiet(false); }

    std::shared_ptr<FakeAnalyticsBackend> backend = std::make_shared<FakeAnalyticsBackend>();
    std::shared_ptr<Async::Scheduler> scheduler = std::make_shared<Async::Scheduler>();
    BackendAnalyticsProvider provider{backend, scheduler};
};

TEST_F(BackendAnalyticsProviderTest, EventsWaitUntilReadyAndGoOutOnTheNextFrameWithTheGlobalsOfTheirTime) {
    provider.SetGlobalParameter("CurrentLand", "1");
    provider.SendEvent("TileDrop", {{"Type", "Wood"}});
    // Changed while TileDrop is still waiting: it must keep the "1" it was sent with, so globals
    // are captured on sending and not on flushing.
    provider.SetGlobalParameter("CurrentLand", "2");
    // Ticking alone must not flush, since the provider is not ready yet.
    provider.Tick();
    EXPECT_TRUE(backend->logged.empty());

    provider.Init();
    // Being ready does not empty the queue inside Init: that happens on the Tick below.
    EXPECT_TRUE(backend->logged.empty());
    provider.Tick();
    ASSERT_EQ(backend->logged.size(), 1u);
    EXPECT_EQ(backend->logged[0].name, "TileDrop");
    // The event's own parameter comes first and the globals follow, an order the vector comparison
    // enforces.
    EXPECT_EQ(backend->logged[0].parameters,
              (std::vector<AnalyticsParameter>{AnalyticsParameter::Text("Type", "Wood"),
                                               AnalyticsParameter::Text("CurrentLand", "1")}));

    // No Tick follows, so the event must go straight out, now with the later global value "2".
    provider.SendEvent("OrderFilled", {});
    ASSERT_EQ(backend->logged.size(), 2u);
    EXPECT_EQ(backend->logged[1].parameters,
              (std::vector<AnalyticsParameter>{AnalyticsParameter::Text("CurrentLand", "2")}));
}

TEST_F(BackendAnalyticsProviderTest, OwnParametersAreCutTo100CharactersButGlobalsNever) {
    const std::string longText(150, 'x');
    provider.SetGlobalParameter("LastZoneUnlock", longText);
    provider.Init();
    provider.SendEvent("TileDrop", {{"Detail", longText}});
    ASSERT_EQ(backend->logged.size(), 1u);
    // Both texts start with 150 characters: the event's own parameter keeps the first 100, while
    // the global at index 1 arrives whole.
    EXPECT_EQ(backend->logged[0].parameters[0].text, std::string(100, 'x'));
    EXPECT_EQ(backend->logged[0].parameters[1].text, longText);
}

TEST_F(BackendAnalyticsProviderTest, DesignAndVideoEventsCarryTheirOneParameterThenTheGlobals) {
    provider.Init();
    provider.SetGlobalParameter("CurrentLand", "3");
    provider.SendDesignEvent(DesignEvent::AppLostFocus);
    provider.SendPlayVideoEvent("Energy");
    provider.SendRewardVideoFailedEvent("timeout");
    provider.SendBeginCheckoutEvent();
    ASSERT_EQ(backend->logged.size(), 4u);
    EXPECT_EQ(backend->logged[0].name, "AppLostFocus");
    // A design event has no parameters of its own, so the provider supplies "value" as the text
    // "1", not as a number.
    EXPECT_EQ(backend->logged[0].parameters,
              (std::vector<AnalyticsParameter>{AnalyticsParameter::Text("value", "1"),
                                               AnalyticsParameter::Text("CurrentLand", "3")}));
    EXPECT_EQ(backend->logged[1].name, "AdPlayed");
    EXPECT_EQ(backend->logged[1].parameters[0], AnalyticsParameter::Text("type", "Energy"));
    EXPECT_EQ(backend->logged[2].name, "video_failed");
    EXPECT_EQ(backend->logged[3].name, "begin_checkout");
}

TEST_F(BackendAnalyticsProviderTest, AdRevenueBeforeReadyIsDroppedAndAfterItHasNoGlobals) {
    provider.SetGlobalParameter("CurrentLand", "1");
    // Sent too early on purpose. The Init and Tick below would flush it if it had been queued, so
    // an empty log shows it was dropped.
    provider.SendAdRevenueEvent("max", "net", "unit", "REWARDED", "USD", 0.25);
    provider.Init();
    provider.Tick();
    EXPECT_TRUE(backend->logged.empty());
    provider.SendAdRevenueEvent("max", "net", "unit", "REWARDED", "USD", 0.25);
    ASSERT_EQ(backend->logged.size(), 1u);
    EXPECT_EQ(backend->logged[0].name, "ad_impression");
    // Six parameters and no CurrentLand, although that global is set. The revenue is the only one
    // sent as a number; the rest are text.
    EXPECT_EQ(backend->logged[0].parameters,
              (std::vector<AnalyticsParameter>{
                  AnalyticsParameter::Text("ad_platform", "max"), AnalyticsParameter::Text("ad_source", "net"),
                  AnalyticsParameter::Text("ad_unit_name", "unit"), AnalyticsParameter::Text("ad_format", "REWARDED"),
                  AnalyticsParameter::Number("value", 0.25), AnalyticsParameter::Text("currency", "USD")}));
}

TEST_F(BackendAnalyticsProviderTest, AUserPropertyBeforeReadyIsLostWithAWarning) {
    LogCapture log;
    provider.SetUserProperty("Build", "Release");
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "SetUserProperty called but Firebase was not yet initialized"));
    provider.Init();
    provider.SetUserProperty("Build", "Release");
    // Exactly one entry: the call made before Init was not kept for later, so a caller has to set
    // the property again once the provider is ready.
    EXPECT_EQ(backend->userProperties, (std::vector<std::pair<std::string, std::string>>{{"Build", "Release"}}));
}

TEST_F(BackendAnalyticsProviderTest, InitSynchronousIsReadyOnlyWhenTheClientIsAvailable) {
    LogCapture log;
    // The fake reads this when the check runs, so it has to be set before the start.
    backend->status = DependencyStatus::UnavailableUpdateRequired;
    provider.InitSynchronous();
    EXPECT_FALSE(provider.IsReady());
    EXPECT_TRUE(
        log.Has(Engine::LogLevel::Error, "Could not resolve all Firebase dependencies: UnavailableUpdateRequired"));

    backend->status = DependencyStatus::Available;
    // A failed start is not final: the same provider checks again and becomes ready once the
    // status allows it.
    provider.InitSynchronous();
    EXPECT_TRUE(provider.IsReady());
}

}  // namespace
