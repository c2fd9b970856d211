/*
 * Puts a MultiplexingAnalyticsProvider in front of two recording adapters and checks how calls fan
 * out to them. Both adapters write to one shared journal, so the order between them can be
 * compared as well as what each received. Init is the turning point: focus changes are passed on
 * only after it, and InitSynchronous only before it. Failures are handled in two ways: a throw
 * while sending stops the fan-out and reaches the caller, while a throw from one adapter's Init is
 * contained so the next can start.
 */
#include "framework/core/MultiplexingAnalyticsProvider.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/core/AnalyticsTestSupport.h"
#include "support/QuietLog.h"

namespace {
using namespace AnalyticsTest;
using Pebblefen::Framework::Core::DesignEvent;
using Pebblefen::Framework::Core::IAnalyticsProvider;
using Pebblefen::Framework::Core::MultiplexingAnalyticsProvider;

// Gives the facade a fixed list. Get returns a reference into this object, so the list is valid
// only while the object lives.
class Adapters : public Pebblefen::Framework::Core::IMultiplexingAnalyticsAdapters {
public:
    explicit Adapters(std::vector<std::shared_ptr<IAnalyticsProvider>> list) : list_(std::move(list)) {}
    const std::vector<std::shared_ptr<IAnalyticsProvider>>& Get() const override { return list_; }

private:
    std::vector<std::shared_ptr<IAnalyticsProvider>> list_;
};

class MultiplexingAnalyticsProviderTest : public ::testing::Test {
protected:
    // The log is silenced for the length of one test and restored in the destructor, so that later
    // tests in the same process are not left quiet.
    MultiplexingAnalyticsProviderTest() { TestSupport::SetLogQuiet(true); }
    ~MultiplexingAnalyticsProviderTest() override { TestSupport::SetLogQuiet(false); }

    // Declared ahead of the adapters because they are given its address.
    std::vector<std::string> journal;
    std::shared_ptr<RecordingAdapter> raw = std::make_shared<RecordingAdapter>("raw", &journal);
    std::shared_ptr<RecordingAdapter> firebase = std::make_shared<RecordingAdapter>("firebase", &journal);
    std::shared_ptr<FakeLifecycle> lifecycle = std::make_shared<FakeLifecycle>();
    // The list order, raw then firebase, is what the tests on ordering and on throwing adapters
    // rely on.
    MultiplexingAnalyticsProvider facade{
        std::make_shared<Adapters>(std::vector<std::shared_ptr<IAnalyticsProvider>>{raw, firebase}), lifecycle};
};

TEST_F(MultiplexingAnalyticsProviderTest, EveryCallReachesEveryAdapterInListOrder) {
    facade.SendEvent("TileDrop", {{"Type", "Wood"}});
    facade.SetGlobalParameter("CurrentLand", "1");
    facade.SendAdRevenueEvent("max", "net", "unit", "REWARDED", "USD", 0.5);
    // Entries come in pairs: a call has gone through both adapters before the next one begins.
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "raw: SendEvent TileDrop", "firebase: SendEvent TileDrop",
                           "raw: SetGlobalParameter CurrentLand=1", "firebase: SetGlobalParameter CurrentLand=1",
                           "raw: SendAdRevenueEvent 0.500000", "firebase: SendAdRevenueEvent 0.500000"}));
    EXPECT_EQ(firebase->events[0].Get("Type"), "Wood");
}

TEST_F(MultiplexingAnalyticsProviderTest, AnAdapterThatThrowsEndsTheCallThereAndTheCallerSeesIt) {
    // The throw has to come from raw, the first in the list; only then does an empty firebase show
    // that the fan-out stopped.
    raw->onSend = [] { throw std::runtime_error("full"); };
    EXPECT_THROW(facade.SendEvent("TileDrop", {}), std::runtime_error);
    EXPECT_TRUE(firebase->events.empty());
}

TEST_F(MultiplexingAnalyticsProviderTest, TheFirstInitStartsEveryAdapterOnceAndLaterOnesOnlyLog) {
    LogCapture log;
    facade.Init();
    facade.Init();
    EXPECT_EQ(raw->initCalls, 1);
    EXPECT_EQ(firebase->initCalls, 1);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "MultiplexingAnalyticsProvider was already inited"));
}

TEST_F(MultiplexingAnalyticsProviderTest, AnAdapterWhoseInitThrowsDoesNotKeepTheOthersFromStarting) {
    raw->throwOnInit = true;
    // Not wrapped in an expectation, but an exception escaping from here would fail the test, so
    // this also checks that the caller is spared.
    facade.Init();
    EXPECT_EQ(firebase->initCalls, 1);
}

TEST_F(MultiplexingAnalyticsProviderTest, FocusChangesAreReportedToAllAdaptersOnceInited) {
    // This change comes before Init and is not replayed afterwards: the expected list holds just
    // the two later ones.
    lifecycle->Focus(false);
    EXPECT_TRUE(raw->designEvents.empty());
    facade.Init();
    lifecycle->Focus(false);
    lifecycle->Focus(true);
    std::vector<DesignEvent> expected{DesignEvent::AppLostFocus, DesignEvent::AppGainedFocus};
    EXPECT_EQ(raw->designEvents, expected);
    EXPECT_EQ(firebase->designEvents, expected);
}

TEST_F(MultiplexingAnalyticsProviderTest, ReadyOnlyWhenEveryAdapterIs) {
    raw->ready = true;
    // One ready adapter out of two is not enough.
    EXPECT_FALSE(facade.IsReady());
    firebase->ready = true;
    EXPECT_TRUE(facade.IsReady());
}

TEST_F(MultiplexingAnalyticsProviderTest, InitSynchronousReachesTheAdaptersOnlyBeforeInit) {
    facade.InitSynchronous();
    EXPECT_EQ(raw->initSynchronousCalls, 1);
    facade.Init();
    facade.InitSynchronous();
    // Still 1: the call made after Init was not passed on.
    EXPECT_EQ(raw->initSynchronousCalls, 1);
}

TEST_F(MultiplexingAnalyticsProviderTest, TheFocusListenerGoesWithTheFacade) {
    auto adapters = std::make_shared<Adapters>(std::vector<std::shared_ptr<IAnalyticsProvider>>{raw});
    {
        MultiplexingAnalyticsProvider shortLived(adapters, lifecycle);
        shortLived.Init();
        // One listener, not two: the fixture's own facade shares this lifecycle but was not
        // inited, so subscribing happens in Init and not in the constructor.
        EXPECT_EQ(lifecycle->focus.size(), 1u);
    }
    // The lifecycle outlives the facade, so a listener left behind would be called on a destroyed
    // object at the next focus change.
    EXPECT_TRUE(lifecycle->focus.empty());
}

}  // namespace
