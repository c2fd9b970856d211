/*
 * Runs rewarded ads from the request signal to the feature's callbacks, with a local ad network in
 * place of a real one. A request fired on the bus reaches the command, which shows the ad through
 * the rewarded provider; the result comes back as callbacks, analytics events, a watched signal
 * and a time stamp in the session. Loading and watching advance as scheduler frames are run, so
 * the tests alternate between firing and running time. Consent has to be set before the network is
 * initialised, and a script before the loads it is meant to shape. Further tests cover the
 * editor's fake provider by itself and the debug actions that start the ads step by step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/IPlayerSessionData.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/AdNetworkSdk.h"
#include "platform/base/Clock.h"
#include "platform/base/Value.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/AppFiles.h"
#include "purchases/ads/AdDebugActions.h"
#include "purchases/ads/AdLoadingView.h"
#include "purchases/ads/AdNetworkProvider.h"
#include "purchases/ads/AdNetworkRewardedProvider.h"
#include "purchases/ads/AdSettings.h"
#include "purchases/ads/EditorRewardedAdProvider.h"
#include "purchases/ads/IInterstitialAdProvider.h"
#include "purchases/ads/PlayRewardedVideoCommand.h"
#include "rewards/IRewardedVideoPlayer.h"
#include "support/LogCapture.h"
#include "support/RecordingAnalytics.h"
#include "support/TempFolder.h"

namespace {

using Backend::AdOutcome;
using Pebblefen::Purchases::AdLoadingView;
using Pebblefen::Purchases::AdNetworkProvider;
using Pebblefen::Purchases::AdNetworkRewardedProvider;
using Pebblefen::Purchases::AdPlacementType;
using Pebblefen::Purchases::AdSettings;
using Pebblefen::Purchases::PlayRewardedVideoCommand;
using Status = AdNetworkRewardedProvider::AdStatus;

// The expected analytics texts further down spell these ids out again, so a changed id has to be
// changed there too.
const std::string EnergyUnit = "0f17a3007e62aa0a";
const std::string BubbleUnit = "3f63af83bd0561e6";

// Stores the metadata and the time of the last rewarded ad; the other setters do nothing and the
// other getters give fixed or default values.
class Session final : public Pebblefen::Framework::Core::IPlayerSessionData {
public:
    void SetLastIncidentId(const Pebblefen::Framework::Core::Guid&) override {}
    const MetadataMap& Metadata() const override { return metadata; }
    void SetMetadata(MetadataMap m) override { metadata = std::move(m); }
    Engine::UtcTime LastInterstitialTime() const override { return {}; }
    Engine::UtcTime LastRewardedAdWatchedTime() const override { return lastRewarded; }
    void SetLastRewardedAdWatchedTime(Engine::UtcTime t) override { lastRewarded = t; }
    const Pebblefen::Framework::Core::Guid& SessionGuid() const override { return guid; }
    float SessionStartTime() const override { return 0; }
    void IncrementLowMemoryWarning() override {}
    int LowMemoryCount() const override { return 0; }
    MetadataMap metadata;
    Pebblefen::Framework::Core::Guid guid;
    // The minimum time stands for no ad watched yet, which a test can tell apart from any stamp
    // taken from the clock.
    Engine::UtcTime lastRewarded = Engine::UtcTime::min();
};

// Also records the facade's typed ad calls, as "PlayVideo", "RewardVideo", "RewardVideoFailed"
// and "AdRevenue" events.
class AdAnalytics final : public TestSupport::RecordingAnalytics {
public:
    void SendPlayVideoEvent(std::string_view placement) override {
        events.push_back({"PlayVideo", {{"Placement", std::string(placement)}}});
    }
    void SendRewardVideoEvent(std::string_view unit) override {
        events.push_back({"RewardVideo", {{"Id", std::string(unit)}}});
    }
    void SendRewardVideoFailedEvent(std::string_view placement) override {
        events.push_back({"RewardVideoFailed", {{"Name", std::string(placement)}}});
    }
    void SendAdRevenueEvent(std::string_view platform, std::string_view source, std::string_view unit,
                            std::string_view format, std::string_view currency, double revenue) override {
        // std::to_string writes six decimals, so a revenue of 0.01 is compared as "0.010000". The
        // fields are listed in the order in which the expected line spells them.
        events.push_back({"AdRevenue",
                          {{"Platform", std::string(platform)},
                           {"Source", std::string(source)},
                           {"Id", std::string(unit)},
                           {"Format", std::string(format)},
                           {"Currency", std::string(currency)},
                           {"Revenue", std::to_string(revenue)}}});
    }
    // The lines of every event but the loads (which come for every unit, again after each show).
    std::vector<std::string> AllButLoads() const {
        std::vector<std::string> out;
        // rfind with position 0 is a test for the start of the line. The failures begin with
        // "AdLoadFailure", so they do not match and stay in the result.
        for (const auto& line : Lines())
            if (line.rfind("AdLoaded ", 0) != 0) out.push_back(line);
        return out;
    }
};

// The whole ad road over the local network, headless: the network plays its ads by the clock.
class RewardedVideo : public ::testing::Test {
protected:
    // Members are built from top to bottom and destroyed in reverse. The folder has to come first
    // because files takes its path, and the network in turn takes files and the scheduler.
    TestSupport::TempFolder folder{"rewarded-video"};
    std::shared_ptr<Engine::AppFiles> files = std::make_shared<Engine::AppFiles>(folder.Path());
    std::shared_ptr<Async::Scheduler> scheduler = std::make_shared<Async::Scheduler>();
    std::shared_ptr<Di::SignalBus> bus = std::make_shared<Di::SignalBus>("test");
    std::shared_ptr<Backend::AdNetworkSdk> sdk = std::make_shared<Backend::AdNetworkSdk>(files, scheduler);
    // The provider gets this same object, not a copy made by the test, so a test can add a
    // placement here before it calls Start. The placements are under Android, the platform table
    // these runs load from.
    std::shared_ptr<AdSettings> settings = std::make_shared<AdSettings>(
        AdSettings{.SdkKey = std::string(86, 'k'),
                   .Placements = {{"Android", {{"MoreEnergy", EnergyUnit}, {"BubblePop", BubbleUnit}}}}});
    std::shared_ptr<AdNetworkProvider> ads;
    std::shared_ptr<AdNetworkRewardedProvider> rewarded;
    std::shared_ptr<AdLoadingView> overlay;
    std::shared_ptr<PlayRewardedVideoCommand> command;
    std::shared_ptr<AdAnalytics> analytics = std::make_shared<AdAnalytics>();
    std::shared_ptr<Session> session = std::make_shared<Session>();
    std::shared_ptr<Engine::ManualClock> clock = std::make_shared<Engine::ManualClock>();
    Async::FrameTime time;
    std::vector<std::string> calls;
    std::vector<std::string> watched;  // the placements of each watched-ad signal
    Di::Subscription watchedHeard;

    // Wires everything but starts nothing, so each test decides about consent and initialisation.
    // The signals are declared before the objects that use them are built: the command's
    // constructor throws on a bus that lacks the watched signal.
    RewardedVideo() {
        bus->DeclareSignal<PlayRewardedVideoCommand::Signal>();
        bus->DeclareSignal<AdLoadingView::ShowSignal>();
        bus->DeclareSignal<AdLoadingView::HideSignal>();
        bus->DeclareSignal<Pebblefen::Rewards::IRewardedVideoPlayer::WatchedSignal>();
        watchedHeard = bus->Subscribe<Pebblefen::Rewards::IRewardedVideoPlayer::WatchedSignal>(
            [this](const Pebblefen::Rewards::IRewardedVideoPlayer::WatchedSignal& s) {
                watched.push_back(s.Placement);
            });
        ads = std::make_shared<AdNetworkProvider>(sdk, settings);
        // The provider and the command both report to this one recorder, so their events end up in
        // a single list whose order can be compared.
        std::shared_ptr<Pebblefen::Framework::Core::IAnalyticsProvider> facade = analytics;
        rewarded = std::make_shared<AdNetworkRewardedProvider>(sdk, ads, scheduler, facade);
        overlay = std::make_shared<AdLoadingView>(bus, scheduler);
        // No text provider is passed in; the message the failure callback then receives is the
        // bare "NO_VIDEO" that the tests look for.
        command = std::make_shared<PlayRewardedVideoCommand>(
            bus, rewarded, Di::Optional<Pebblefen::Core::ILocalizedTextProvider>{}, facade,
            std::shared_ptr<Pebblefen::Framework::Core::IPlayerSessionData>(session),
            std::shared_ptr<Engine::IClock>(clock));
    }
    // Consent comes first because the network refuses to initialise without it. The 0.2 seconds
    // are two frames, less than the one-second load that some scripts set, so a test can still
    // make its request while the unit is loading.
    void Start() {
        sdk->SetHasUserConsent(true);
        ads->Init();
        Run(0.2);
    }
    // Advances time in frames of a tenth of a second, and the time carries over from one call to
    // the next. The manual clock is separate: it moves when a test calls Advance, not here.
    void Run(double seconds) {
        // The small margin absorbs rounding. Ten additions of 0.1 give slightly less than 1, so
        // without it Run(1) would run an eleventh frame.
        for (double t = 0; t < seconds - 1e-9; t += 0.1) {
            time.gameTime += 0.1;
            time.realTime += 0.1;
            ++time.frame;
            scheduler->RunFrame(time);
        }
    }
    // Builds a request whose callbacks write to the shared list of calls, in the order they
    // arrive. The list is not emptied between requests.
    PlayRewardedVideoCommand::Signal Request(const char* placement = "MoreEnergy") {
        return {AdPlacementType::FromString(placement), [this] { calls.push_back("rewarded"); },
                [this] { calls.push_back("closed"); },
                [this](const std::string& message) { calls.push_back("failed:" + message); }};
    }
};

// The refused first Init must leave nothing behind that blocks a later one: the same call,
// repeated after consent, loads both units. The last check looks a placement name up from its unit
// id, the reverse of the settings table.
TEST_F(RewardedVideo, NothingLoadsBeforeConsentAndEveryUnitLoadsAfter) {
    ads->Init();  // the start-up does this only once consent is given; the network refuses before
    Run(2);
    EXPECT_FALSE(sdk->IsInitialized());
    EXPECT_TRUE(rewarded->PlacementStatus().empty());
    sdk->SetHasUserConsent(true);
    ads->Init();
    Run(1);
    ASSERT_EQ(rewarded->PlacementStatus().size(), 2u);
    for (const auto& [unit, status] : rewarded->PlacementStatus()) EXPECT_EQ(status, Status::Loaded) << unit;
    EXPECT_EQ(ads->GetPlacementName(EnergyUnit), "MoreEnergy");
}

// Each outcome of the network against the feature's callbacks and the loading overlay.
struct OutcomeCase {
    AdOutcome outcome;
    std::vector<std::string> calls;
    std::vector<std::string> events;  // analytics, every event but the loads
    std::vector<std::string> watched;
};

// The fixture already derives from Test, so the parameter is added through WithParamInterface;
// TestWithParam would bring in a second Test base.
class RewardedVideoOutcome : public RewardedVideo, public ::testing::WithParamInterface<OutcomeCase> {};

// The request comes 0.2 seconds in, while the load takes 1. After another 0.5 the unit is still
// loading, so no callback may have come. Five more seconds end at 5.7, past the 4 that loading and
// watching take together.
TEST_P(RewardedVideoOutcome, ReachesTheFeatureAndHidesTheOverlay) {
    TestSupport::LogCapture log;
    // Set before Start, because the units begin to load at initialisation and would otherwise do
    // so under the default script.
    sdk->SetScript("", {.outcome = GetParam().outcome, .loadSeconds = 1, .watchSeconds = 3});
    Start();
    bus->Fire(Request());  // while the unit still loads
    EXPECT_TRUE(overlay->IsActive());
    EXPECT_TRUE(command->IsAdShowing());
    Run(0.5);
    EXPECT_TRUE(calls.empty());  // loading: nothing yet, the overlay stays
    EXPECT_TRUE(overlay->IsActive());
    Run(5);
    EXPECT_EQ(calls, GetParam().calls);
    EXPECT_EQ(analytics->AllButLoads(), GetParam().events);
    EXPECT_EQ(watched, GetParam().watched);
    EXPECT_FALSE(overlay->IsActive());
    EXPECT_FALSE(command->IsAdShowing());
    // Going back to None shows that the command has let go of the request, whichever way it ended.
    EXPECT_EQ(command->ActivePlacement(), AdPlacementType::None);
    // The key and the ad unit ids are keys: whatever happened, the log holds neither.
    for (const auto& message : log.Messages()) {
        EXPECT_EQ(message.find(settings->SdkKey), std::string::npos) << message;
        EXPECT_EQ(message.find(EnergyUnit), std::string::npos) << message;
    }
}

const std::string Play = "PlayVideo Placement=MoreEnergy";
const std::string Display =
    "AdDisplay AdUnitIdentifier=0f17a3007e62aa0a Network=LocalNetwork Placement=MoreEnergy CreativeIdentifier=creative-2";
const std::string Revenue =
    "AdRevenue Platform=LocalNetwork Source=LocalNetwork Id=0f17a3007e62aa0a Format=REWARDED Currency=USD "
    "Revenue=0.010000";
const std::string FailedVideo = "RewardVideoFailed Name=MoreEnergy";
// A failed load of either unit while the energy ad is asked for, with its waterfall.
std::vector<std::string> LoadFailure(const std::string& unit) {
    // Name is MoreEnergy for both units: it gives the placement being asked for, not the one the
    // failed unit serves. The two lines after the failure are the networks of the waterfall, one
    // line each.
    return {"AdLoadFailure Id=" + unit + " Name=MoreEnergy Reason=No Fill Message=no ad to serve",
            "AdNetworkFailure Type=LocalNetwork Message=no ad to serve Value=1000",
            "AdNetworkFailure Type=LocalHouseAds Message=no campaign Value=20"};
}
// Flattens the parts in the order given, so a case can mix single lines with the groups of three
// that LoadFailure returns.
std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Watched is the one outcome that pays: it gives the reward before the close and sends the watched
// signal. A skipped ad was still displayed, so its display and revenue events remain. The three
// failures look alike to the feature, "NO_VIDEO" without a close, and differ in the reason sent to
// analytics. In LoadFails both units fail, since the script applies to both, and the bubble unit
// comes first. The events are compared in order, so moving a send in the command or the provider
// changes these lists.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, RewardedVideoOutcome,
    ::testing::Values(
        OutcomeCase{AdOutcome::Watched,
                    {"rewarded", "closed"},
                    {Play, Display, Revenue, "RewardVideo Id=0f17a3007e62aa0a",
                     "AdRewardedSuccess Id=0f17a3007e62aa0a Name=MoreEnergy"},
                    {"MoreEnergy"}},
        OutcomeCase{AdOutcome::Skipped, {"closed"}, {Play, Display, Revenue}, {}},
        OutcomeCase{AdOutcome::LoadFails,
                    {"failed:NO_VIDEO"},
                    Join({{Play},
                          LoadFailure(BubbleUnit),
                          LoadFailure(EnergyUnit),
                          {FailedVideo,
                           "AdRewardedFailure Id=0f17a3007e62aa0a Name=MoreEnergy Reason=Error loading ad Message="}}),
                    {}},
        OutcomeCase{AdOutcome::NotReady,
                    {"failed:NO_VIDEO"},
                    {Play, FailedVideo,
                     "AdRewardedFailure Id=0f17a3007e62aa0a Name=MoreEnergy Reason=Rewarded ad not ready Message="},
                    {}},
        OutcomeCase{AdOutcome::DisplayFails,
                    {"failed:NO_VIDEO"},
                    {Play, FailedVideo,
                     "AdRewardedFailure Id=0f17a3007e62aa0a Name=MoreEnergy Reason=The ad could not be displayed "
                     "Message=",
                     "AdDisplayFailure AdUnitIdentifier=0f17a3007e62aa0a Network=LocalNetwork Placement=MoreEnergy "
                     "CreativeIdentifier=creative-2"},
                    {}}));

// Each load reaches analytics with the placement, the network and its latency; a watched ad
// stamps the session's last rewarded-ad time and counts once, however many ads came before.
TEST_F(RewardedVideo, LoadsAreReportedAndEachWatchedAdCountsOnce) {
    // The load of one second is what the expected latency of 1000 below comes from, in
    // milliseconds.
    sdk->SetScript("", {.outcome = AdOutcome::Watched, .loadSeconds = 1, .watchSeconds = 3});
    Start();
    Run(1.5);
    std::vector<std::string> loads;
    for (const auto& line : analytics->Lines())
        if (line.rfind("AdLoaded ", 0) == 0) loads.push_back(line);
    // The comparison depends on order: BubblePop is reported first, although the fixture's
    // settings name MoreEnergy first.
    EXPECT_EQ(loads, (std::vector<std::string>{
                         "AdLoaded Name=BubblePop Id=3f63af83bd0561e6 ad_platform=LocalNetwork ad_source=LocalNetwork "
                         "ad_unit_name=3f63af83bd0561e6 latency=1000",
                         "AdLoaded Name=MoreEnergy Id=0f17a3007e62aa0a ad_platform=LocalNetwork ad_source=LocalNetwork "
                         "ad_unit_name=0f17a3007e62aa0a latency=1000"}));
    EXPECT_EQ(session->lastRewarded, Engine::UtcTime::min());

    // The stamp is taken from this clock, which Run leaves alone, so after the ad it must equal
    // the current time exactly.
    clock->Advance(60);
    bus->Fire(Request());
    Run(5);
    EXPECT_EQ(session->lastRewarded, clock->UtcNow());
    Run(2);  // the energy unit loads again; this one the player closes early
    bus->Fire(Request());
    // One second is well inside the three seconds of watching, so the ad is still on screen when
    // it is closed.
    Run(1);
    ASSERT_TRUE(sdk->CloseShownAd());
    Run(2);
    bus->Fire(Request("BubblePop"));
    Run(5);
    // The first ad gives "rewarded" and "closed", the one closed early gives "closed", and the
    // bubble ad gives both again. That makes five calls but two watched signals: a listener left
    // over from an earlier show would add to either list.
    EXPECT_EQ(calls, (std::vector<std::string>{"rewarded", "closed", "closed", "rewarded", "closed"}));
    EXPECT_EQ(watched, (std::vector<std::string>{"MoreEnergy", "BubblePop"}));
}

// The request signal is declared and the watched one is not, so the missing declaration is found
// when the command is built and not at the end of the first ad.
TEST(RewardedVideoCommand, RefusesABusWithoutTheWatchedSignal) {
    auto bus = std::make_shared<Di::SignalBus>("test");
    bus->DeclareSignal<PlayRewardedVideoCommand::Signal>();
    auto scheduler = std::make_shared<Async::Scheduler>();
    Pebblefen::Purchases::EditorRewardedAdProvider fake(scheduler);
    // The provider lives on the stack, so the shared pointer gets a deleter that does nothing. The
    // default one would delete an object that was not allocated with new.
    EXPECT_THROW(PlayRewardedVideoCommand(bus, std::shared_ptr<Pebblefen::Purchases::IRewardedAdProvider>(
                                                   &fake, [](Pebblefen::Purchases::IRewardedAdProvider*) {})),
                 std::logic_error);
}

TEST_F(RewardedVideo, AnAdClosedEarlyPaysNothing) {
    Start();
    bus->Fire(Request());
    Run(2);
    // Without an ad on screen the early close would prove nothing, so the test stops here if none
    // is showing.
    ASSERT_TRUE(sdk->IsShowing());
    EXPECT_TRUE(sdk->CloseShownAd());
    // Running on for ten seconds would bring out a reward that arrives late, after the close.
    Run(10);
    EXPECT_EQ(calls, std::vector<std::string>{"closed"});
}

// A show that cannot reach the network is answered, not left with the overlay up for good.
TEST_F(RewardedVideo, AShowThatCannotReachTheNetworkFails) {
    bus->Fire(Request());  // not started
    Run(1);
    EXPECT_EQ(calls, std::vector<std::string>{"failed:NO_VIDEO"});
    EXPECT_FALSE(overlay->IsActive());

    Start();
    // The list still holds the failure of the first request, which would hide whether the second
    // one was answered.
    calls.clear();
    bus->Fire(Request("RefreshShop"));  // no ad unit
    Run(1);
    EXPECT_EQ(calls, std::vector<std::string>{"failed:NO_VIDEO"});
    EXPECT_FALSE(overlay->IsActive());
}

// Both requests are fired with no frame in between, so the second arrives before the first has had
// any result. The first one's callbacks are dropped without being told.
TEST_F(RewardedVideo, ASecondRequestReplacesTheFirstsCallbacks) {
    Start();
    std::vector<std::string> first;
    bus->Fire(PlayRewardedVideoCommand::Signal{AdPlacementType::FromString("MoreEnergy"),
                                               [&] { first.push_back("rewarded"); }, [&] { first.push_back("closed"); },
                                               [&](const std::string&) { first.push_back("failed"); }});
    bus->Fire(Request("BubblePop"));
    Run(10);
    // Only one request is tracked: every event after the second reaches the second's callbacks.
    EXPECT_TRUE(first.empty());
    // Looks for a reward somewhere in the list and does not fix the number of calls or their
    // order.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "rewarded"), calls.end());
}

// The reward callback throws, and the error must not escape through the scheduler's frame or stop
// the close that follows. If it did, the overlay would stay up and the command would go on
// counting the ad as showing.
TEST_F(RewardedVideo, AnErrorInTheFeaturesCallbackStillEndsTheRequest) {
    Start();
    bus->Fire(PlayRewardedVideoCommand::Signal{AdPlacementType::FromString("MoreEnergy"),
                                               [] { throw std::runtime_error("feature broke"); },
                                               [this] { calls.push_back("closed"); }, [](const std::string&) {}});
    Run(10);
    EXPECT_EQ(calls, std::vector<std::string>{"closed"});
    EXPECT_FALSE(overlay->IsActive());
    EXPECT_FALSE(command->IsAdShowing());
}

TEST_F(RewardedVideo, TheOverlayCloseWorksOnlyAfterTenSeconds) {
    // The load lasts a minute, so the request is still open while the overlay's close is tried on
    // both sides of the ten seconds.
    sdk->SetScript("", {.outcome = AdOutcome::LoadFails, .loadSeconds = 60});
    Start();
    bus->Fire(Request());
    int closed = 0;
    overlay->OnClose.Add([&] { ++closed; });
    // At 9.5 seconds Close does nothing; one more second brings the overlay to 10.5 and the same
    // call works.
    Run(9.5);
    overlay->Close();
    EXPECT_TRUE(overlay->IsActive());
    EXPECT_FALSE(overlay->IsCloseAvailable());
    Run(1);
    EXPECT_TRUE(overlay->IsCloseAvailable());
    overlay->Close();
    EXPECT_FALSE(overlay->IsActive());
    // A count of one also shows that the refused Close did not raise the event.
    EXPECT_EQ(closed, 1);
    // Closing does not cancel the request: its failure still comes.
    Run(60);
    // The runs add up to 70.7 seconds, past the load of 60, so the failure has arrived although
    // the overlay was closed long before.
    EXPECT_EQ(calls, std::vector<std::string>{"failed:NO_VIDEO"});
}

TEST(AdPlacement, ComparesAndHashesByName) {
    EXPECT_EQ(AdPlacementType::FromString("MoreEnergy"), AdPlacementType("MoreEnergy"));
    EXPECT_FALSE(AdPlacementType::FromString("MoreEnergy") == AdPlacementType::None);
    // Equal placements must have equal hashes to work as keys in an unordered container; hashing
    // the name itself ensures that.
    EXPECT_EQ(std::hash<AdPlacementType>{}(AdPlacementType("x")), std::hash<std::string>{}("x"));
    EXPECT_EQ(AdPlacementType::DefaultRewarded.ToString(), "DefaultRewarded");
}

// Reads the real content file through the directory set by the build, so an edit to that file can
// fail this test. It checks lengths, 86 for the key and 16 for the unit ids, and not the values.
TEST(AdSettingsFile, ReadsTheKeyAndThePlatformTables) {
    // The shipped file: a well-formed key and the five placements on both platforms.
    auto tree = Engine::LoadYamlFile(std::string(PF_CONTENT_DIR) + "/" + AdSettings::Address);
    const auto settings = AdSettings::Read(tree);
    EXPECT_EQ(settings.SdkKey.size(), 86u);
    for (const char* platform : {"Android", "IPhonePlayer"}) {
        // at() throws when a platform or placement is missing, which fails the test; operator[] is
        // not available on the const settings.
        const auto& table = settings.Placements.at(platform);
        for (const char* placement : {"MoreEnergy", "StoreItem", "RefreshShop", "BubblePop", "ProducerRush"})
            EXPECT_EQ(table.at(placement).size(), 16u) << platform << " " << placement;
    }
}

}  // namespace

namespace {

using Pebblefen::Purchases::EditorRewardedAdProvider;

// Tests the editor's provider by itself, without bus, command or network. Events are stored as
// kind and unit, such as "closed:test".
class FakeVideo : public ::testing::Test {
protected:
    std::shared_ptr<Async::Scheduler> scheduler = std::make_shared<Async::Scheduler>();
    // Built from the scheduler, so it has to be declared after it.
    EditorRewardedAdProvider fake{scheduler};
    Async::FrameTime time;
    std::vector<std::string> events;

    FakeVideo() {
        fake.OnAdRewarded.Add([this](const std::string& unit) { events.push_back("rewarded:" + unit); });
        fake.OnAdClosed.Add([this](const std::string& unit) { events.push_back("closed:" + unit); });
        fake.OnAdFailed.Add([this](const std::string& unit, const std::string&, const std::string&) {
            events.push_back("failed:" + unit);
        });
    }
    // Advances game time and the frame number but leaves real time at zero, unlike the fixture
    // above, so the fake's countdown cannot depend on real time.
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.1) {
            time.gameTime += 0.1;
            ++time.frame;
            scheduler->RunFrame(time);
        }
    }
};

// Nothing may come in the first 9.5 seconds; by 11 the tenth tick has passed and the reward
// arrives before the close. The counter is back at 0, and five more seconds show that the
// countdown does not go on and pay twice.
TEST_F(FakeVideo, RewardsAndClosesAfterTenOneSecondTicks) {
    EXPECT_TRUE(fake.IsLoaded(AdPlacementType::DefaultRewarded));
    fake.ShowRewardedVideo(AdPlacementType::DefaultRewarded);
    Run(9.5);
    EXPECT_TRUE(events.empty());
    Run(1.5);  // frames of a tenth of a second: the tenth tick lands just after 10 s
    EXPECT_EQ(events, (std::vector<std::string>{"rewarded:test", "closed:test"}));
    EXPECT_EQ(fake.Counter(), 0);
    Run(5);
    EXPECT_EQ(events.size(), 2u);
}

// The failure comes from inside the show call, before any frame has run. The 12 seconds afterwards
// are longer than a whole countdown, so a reward or close from one started anyway would be seen.
// The unit here is "editor", where a played ad reports "test".
TEST_F(FakeVideo, FailsAtOnceWhenAdsAlwaysFail) {
    fake.AlwaysFailAds = true;
    fake.ShowRewardedVideo(AdPlacementType::DefaultRewarded);
    EXPECT_EQ(events, std::vector<std::string>{"failed:editor"});
    Run(12);
    EXPECT_EQ(events.size(), 1u);
}

}  // namespace

namespace {

using Pebblefen::Purchases::AdDebugActions;

// Counts its starts, which lets a test see at which fixed step the interstitials begin and that
// they begin once.
class CountingInterstitials final : public Pebblefen::Purchases::IInterstitialAdProvider {
public:
    void Init() override { ++inits; }
    int inits = 0;
};

// Consent is given first because InitAds initialises the real provider over the local network. The
// interstitials start on the second fixed step, so the count has to be 0 after the first.
TEST_F(RewardedVideo, TheDebugItemsStartTheAdsInStepsAndPlayADefaultVideo) {
    auto interstitials = std::make_shared<CountingInterstitials>();
    AdDebugActions debug(scheduler, ads, rewarded, interstitials, command);
    sdk->SetHasUserConsent(true);
    debug.InitAds();
    EXPECT_EQ(interstitials->inits, 0);
    scheduler->RunFixedStep();
    EXPECT_EQ(interstitials->inits, 0);
    scheduler->RunFixedStep();
    EXPECT_EQ(interstitials->inits, 1);
    // Fixed steps set off the starts, and these ordinary frames then give the network time to
    // finish initialising.
    Run(1);
    EXPECT_TRUE(sdk->IsInitialized());

    // No ad unit serves DefaultRewarded: the request ends in its failure, the overlay gone.
    TestSupport::LogCapture log;
    debug.PlayRewardedAd();
    Run(1);
    EXPECT_FALSE(overlay->IsActive());
    EXPECT_FALSE(command->IsAdShowing());
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "Appodeal DebugRewardedAd.OnError"));
    EXPECT_FALSE(log.Has(Engine::LogLevel::Info, "Appodeal DebugRewardedAd.OnReward"));
    EXPECT_TRUE(watched.empty());

    // The label carries the state of the switch, and the toggle returns the label for the new
    // state. Two toggles end where the test began.
    EXPECT_EQ(debug.TestPlacementsName(), "Test Placements (False)");
    EXPECT_EQ(debug.ToggleTestPlacements(), "Test Placements (True)");
    EXPECT_TRUE(debug.UseTestAdPlacements());
    EXPECT_EQ(debug.ToggleTestPlacements(), "Test Placements (False)");
}

// With a unit for the default placement the debug video plays like any other: it logs its reward
// and its close, and counts as a watched ad.
TEST_F(RewardedVideo, TheDebugVideoLogsItsRewardAndCloseWhenAUnitServesIt) {
    // Added before Start, because initialisation is what makes the units of the table load.
    settings->Placements["Android"]["DefaultRewarded"] = "9d0e5a7b3c21f486";
    Start();
    Run(1);
    // InitAds is not called here: Start has already initialised the network, and the debug object
    // is used just to play the video.
    AdDebugActions debug(scheduler, ads, rewarded, std::make_shared<CountingInterstitials>(), command);
    TestSupport::LogCapture log;
    debug.PlayRewardedAd();
    Run(8);
    // Kept in a local so that both searches below run over the same vector; iterators into two
    // different copies could not be compared.
    const auto messages = log.Messages();
    const auto reward = std::find(messages.begin(), messages.end(), "Appodeal DebugRewardedAd.OnReward");
    const auto closed = std::find(messages.begin(), messages.end(), "Appodeal DebugRewardedAd.OnClosed");
    // These two have to stop the test on failure: if a message were missing, its iterator would be
    // the end and the comparison of positions would mean nothing.
    ASSERT_NE(reward, messages.end());
    ASSERT_NE(closed, messages.end());
    EXPECT_LT(reward, closed);
    EXPECT_FALSE(log.Has(Engine::LogLevel::Info, "Appodeal DebugRewardedAd.OnError"));
    EXPECT_EQ(watched, std::vector<std::string>{"DefaultRewarded"});
}

// "Init Ads" starts the three in order, one fixed step apart.
TEST(AdDebugInit, StartsTheNetworkThenTheRewardedThenTheInterstitialsOneFixedStepApart) {
    // The network and the rewarded fake write to this one list, which shows their order across the
    // two objects. They hold it by reference, so it is declared first and destroyed last.
    std::vector<std::string> started;
    class Network final : public Pebblefen::Purchases::IAdProvider {
    public:
        explicit Network(std::vector<std::string>& log) : log_(log) {}
        void Init() override { log_.push_back("network"); }
        void InitBanners() override {}
        std::string GetPlacementId(const std::string&) const override { return {}; }
        std::string GetPlacementName(const std::string&) const override { return {}; }
        std::vector<std::string> GetPlacements() const override { return {}; }

    private:
        std::vector<std::string>& log_;
    };
    class Rewarded final : public Pebblefen::Purchases::IRewardedAdProvider {
    public:
        explicit Rewarded(std::vector<std::string>& log) : log_(log) {}
        void ShowRewardedVideo(const AdPlacementType&) override {}
        void Init() override { log_.push_back("rewarded"); }
        bool IsLoaded(const AdPlacementType&) const override { return false; }

    private:
        std::vector<std::string>& log_;
    };
    auto scheduler = std::make_shared<Async::Scheduler>();
    auto bus = std::make_shared<Di::SignalBus>("test");
    // No ad is requested in this test. The signals are declared so that the command, which the
    // debug actions take as an argument, can be constructed.
    bus->DeclareSignal<PlayRewardedVideoCommand::Signal>();
    bus->DeclareSignal<Pebblefen::Rewards::IRewardedVideoPlayer::WatchedSignal>();
    auto rewarded = std::make_shared<Rewarded>(started);
    auto interstitials = std::make_shared<CountingInterstitials>();
    AdDebugActions debug(scheduler, std::make_shared<Network>(started), rewarded, interstitials,
                         std::make_shared<PlayRewardedVideoCommand>(bus, rewarded));
    debug.InitAds();
    // The network starts inside InitAds itself, before any fixed step has run; the rewarded ads
    // and then the interstitials follow one step apart.
    EXPECT_EQ(started, std::vector<std::string>{"network"});
    scheduler->RunFixedStep();
    EXPECT_EQ(started, (std::vector<std::string>{"network", "rewarded"}));
    EXPECT_EQ(interstitials->inits, 0);
    scheduler->RunFixedStep();
    EXPECT_EQ(interstitials->inits, 1);
    // A third step must start nothing again, which shows that the sequence ends after the
    // interstitials and does not repeat.
    scheduler->RunFixedStep();
    EXPECT_EQ(started.size(), 2u);
    EXPECT_EQ(interstitials->inits, 1);
}

}  // namespace
