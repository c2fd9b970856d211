/*
 * Drives the app-events provider through consent, start-up and focus changes, with a fake SDK
 * whose start the test completes by hand. Consent makes the provider call Init, which only stores
 * the callback; FinishInit then sets the outcome and runs it. That gap lets the tests look at what
 * is queued before, during and after a start. SDK calls that matter land in one list of strings,
 * so their order can be compared directly. The link cases need no provider, because the handler is
 * static and is judged by its log lines.
 */
#include "framework/core/AppEventsProvider.h"

#include <gtest/gtest.h>

#include "framework/core/AnalyticsTestSupport.h"
#include "support/QuietLog.h"

namespace {
using namespace AnalyticsTest;
using Pebblefen::Framework::Core::AppEventsProvider;
using Pebblefen::Framework::Core::IAppEventsSdk;

class FakeAppEventsSdk : public IAppEventsSdk {
public:
    bool IsInitialized() const override { return initialized; }
    // Keeps the callback instead of running it, so a start stays pending until FinishInit.
    void Init(std::function<void()> done) override {
        ++initCalls;
        pendingInit = std::move(done);
    }
    void FinishInit(bool ok) {
        // Set before the callback runs, because IsInitialized is how the provider can learn
        // whether the start worked: the callback itself carries no result.
        initialized = ok;
        // Emptied before the call, so a second FinishInit does not run the same callback again.
        auto done = std::exchange(pendingInit, {});
        if (done) done();
    }
    void ActivateApp() override { calls.push_back("ActivateApp"); }
    // Answers before returning, so what the provider does with the link happens inside its own
    // call.
    void GetAppLink(std::function<void(std::string)> answer) override {
        calls.push_back("GetAppLink");
        answer(appLink);
    }
    void FetchDeferredAppLink(std::function<void(std::string)> answer) override {
        calls.push_back("FetchDeferredAppLink");
        answer({});
    }
    void LogAppEvent(std::string_view name, std::optional<float>, const Parameters&) override {
        calls.push_back("LogAppEvent " + std::string(name));
    }
    void LogPurchase(float, std::string_view currency, const Parameters&) override {
        calls.push_back("LogPurchase " + std::string(currency));
    }

    bool initialized = false;
    int initCalls = 0;
    std::function<void()> pendingInit;
    std::string appLink;
    std::vector<std::string> calls;
};

// Quietness is a shared setting outside the fixture, so the destructor turns it off again for
// later tests.
class AppEventsProviderTest : public ::testing::Test {
protected:
    AppEventsProviderTest() { TestSupport::SetLogQuiet(true); }
    ~AppEventsProviderTest() override { TestSupport::SetLogQuiet(false); }

    std::shared_ptr<FakeAppEventsSdk> sdk = std::make_shared<FakeAppEventsSdk>();
    std::shared_ptr<FakeLifecycle> lifecycle = std::make_shared<FakeLifecycle>();
    // Declared after the fakes it is built from: members are initialised in this order, and the
    // reverse would hand it empty pointers.
    AppEventsProvider provider{sdk, lifecycle};
};

TEST_F(AppEventsProviderTest, NothingStartsBeforeConsentAndEventsWait) {
    provider.LogAppEvent("tutorial_done", std::nullopt, {});
    // A focus gain activates the app once started, so this shows that it does not do so, or begin
    // a start, ahead of consent.
    lifecycle->Focus(true);
    EXPECT_EQ(sdk->initCalls, 0);
    EXPECT_TRUE(sdk->calls.empty());
    EXPECT_EQ(provider.QueuedCount(), 1u);
}

TEST_F(AppEventsProviderTest, OnceStartedTheAppIsActivatedAndTheQueuesGoOutInOrder) {
    LogCapture log;
    provider.LogAppEvent("a", std::nullopt, {});
    provider.LogPurchase(4.99f, "USD", {});
    provider.LogAppEvent("b", 1.0f, {});
    provider.ConsentGranted();
    // The second consent arrives while the first start is still pending and must not begin
    // another.
    provider.ConsentGranted();
    EXPECT_EQ(sdk->initCalls, 1);
    sdk->FinishInit(true);

    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "FB Init"));
    // Events and purchases wait in separate queues, and events go first: "b" was logged after the
    // purchase yet leaves before it. Order holds within each queue.
    EXPECT_EQ(sdk->calls, (std::vector<std::string>{"ActivateApp", "GetAppLink", "FetchDeferredAppLink",
                                                    "LogAppEvent a", "LogAppEvent b", "LogPurchase USD"}));
    provider.LogAppEvent("c", std::nullopt, {});
    EXPECT_EQ(sdk->calls.back(), "LogAppEvent c");
}

TEST_F(AppEventsProviderTest, EveryFocusGainActivatesAgainAndALossDoesNothing) {
    provider.ConsentGranted();
    sdk->FinishInit(true);
    // Start-up activates the app too, so its calls are dropped to leave only what the focus
    // changes cause.
    sdk->calls.clear();
    lifecycle->Focus(false);
    EXPECT_TRUE(sdk->calls.empty());
    lifecycle->Focus(true);
    EXPECT_EQ(sdk->calls.front(), "ActivateApp");
}

TEST_F(AppEventsProviderTest, AFailedStartKeepsEventsQueued) {
    provider.LogAppEvent("a", std::nullopt, {});
    provider.ConsentGranted();
    sdk->FinishInit(false);
    // The callback has run with a failed result. A later focus gain must not flush the queue
    // either, so the event still counts as one.
    lifecycle->Focus(true);
    EXPECT_FALSE(provider.IsInited());
    EXPECT_EQ(provider.QueuedCount(), 1u);
}

struct LinkCase {
    const char* url;
    Engine::LogLevel level;
    const char* logged;  // empty: nothing logged
};

class AppLinkTest : public ::testing::TestWithParam<LinkCase> {};

// With an empty expected text the case checks for absence, and only at its own level. In the first
// link the path is "/shop/gems" and the query "?ref=ad"; the fragment "#top" appears only in the
// full link at the end. In the second, "email-signin" stands where the host does, so the path is
// just "/".
TEST_P(AppLinkTest, IsLoggedByWhatItIs) {
    LogCapture log;
    AppEventsProvider::HandleAppLink(GetParam().url);
    if (std::string_view(GetParam().logged).empty())
        EXPECT_FALSE(log.Has(GetParam().level, "AppLink"));
    else
        EXPECT_TRUE(log.Has(GetParam().level, GetParam().logged)) << GetParam().url;
}

INSTANTIATE_TEST_SUITE_P(
    Links, AppLinkTest,
    ::testing::Values(LinkCase{"", Engine::LogLevel::Info, ""},
                      LinkCase{"https://fb.me/shop/gems?ref=ad#top", Engine::LogLevel::Info,
                               "FBAppLink /shop/gems ?ref=ad https https://fb.me/shop/gems?ref=ad#top"},
                      LinkCase{"brisquel://email-signin?oobCode=x", Engine::LogLevel::Info,
                               "FBAppLink / ?oobCode=x brisquel brisquel://email-signin?oobCode=x"},
                      LinkCase{"not a link", Engine::LogLevel::Error,
                               "Malformed FB AppLink 'not a link' - cannot handle this result"}));

}  // namespace
