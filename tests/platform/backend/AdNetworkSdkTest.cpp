/*
 * Drives the rewarded-ad network through start, load and show in simulated time and compares the
 * events it raises, in order, with the expected list. Make builds the SDK with a listener that
 * adds a name to the shared events list, Started brings it to the running state, and Run moves the
 * clock and the scheduler on. Scripts choose how an ad ends and how long it takes. With a screen
 * attached, RecordingScreen keeps the card and its close callback, so a test can look at the
 * countdown and act as the player who closes the ad.
 */
#include "platform/backend/AdNetworkSdk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/async/Scheduler.h"
#include "platform/backend/BackendTestSupport.h"
#include "platform/engine/AppFiles.h"

namespace {
using Backend::AdNetworkSdk;
using Backend::AdOutcome;
using Backend::AdScript;

// A key of a length the SDK accepts, unlike "short" in the first test.
const std::string Key(86, 'k');
const std::string Unit = "0123456789abcdef";

// A card that records what the network drew on it.
class RecordingScreen final : public Backend::IAdScreen {
public:
    struct Card final : Backend::IAdCard {
        std::vector<double> remaining;
        bool watched = false;
        bool closed = false;
        void ShowRemaining(double s) override { remaining.push_back(s); }
        void ShowWatched() override { watched = true; }
        void Close() override { closed = true; }
    };
    // Keeps just the latest card and its callback. Calling close later plays the player's tap on
    // the close button.
    std::shared_ptr<Backend::IAdCard> Present(const Ad& ad, std::function<void()> onClose) override {
        card = std::make_shared<Card>();
        presented = ad;
        close = std::move(onClose);
        return card;
    }
    // False leaves a watched card open until close is called; true lets the network close it by
    // itself.
    bool ClosesWhenWatched() const override { return closesWhenWatched; }

    std::shared_ptr<Card> card;
    Ad presented;
    std::function<void()> close;
    bool closesWhenWatched = false;
};

class AdNetworkSdkTest : public ::testing::Test {
protected:
    // Declared before files, which is built from its path; members are initialized in this order.
    BackendTest::TempFolder folder{"ad-network"};
    std::shared_ptr<Engine::AppFiles> files = std::make_shared<Engine::AppFiles>(folder.Path());
    std::shared_ptr<Async::Scheduler> scheduler = std::make_shared<Async::Scheduler>();
    std::shared_ptr<RecordingScreen> screen = std::make_shared<RecordingScreen>();
    // Kept across calls of Run, so time goes on from where the last call stopped.
    Async::FrameTime time;
    std::vector<std::string> events;

    // The listener captures the fixture, so the SDK must not outlive it. Without a screen the SDK
    // gets an empty optional and plays its script with no card.
    std::unique_ptr<AdNetworkSdk> Make(bool withScreen = false) {
        auto sdk = std::make_unique<AdNetworkSdk>(
            files, scheduler,
            withScreen ? Di::Optional<Backend::IAdScreen>(screen) : Di::Optional<Backend::IAdScreen>());
        Backend::RewardedAdListener l;
        auto note = [this](const char* name) {
            return [this, name](const std::string&, const Backend::AdInfo&) { events.push_back(name); };
        };
        l.loaded = note("loaded");
        l.displayed = note("displayed");
        l.hidden = note("hidden");
        l.rewardReceived = note("reward");
        l.revenuePaid = note("revenue");
        // Adds the number of waterfall entries to the name, so "loadFailed:2" also checks that the
        // error lists two.
        l.loadFailed = [this](const std::string&, const Backend::AdErrorInfo& e) {
            events.push_back("loadFailed:" + std::to_string(e.waterfall.size()));
        };
        l.displayFailed = [this](const std::string&, const Backend::AdErrorInfo&, const Backend::AdInfo&) {
            events.push_back("displayFailed");
        };
        sdk->AddRewardedListener(std::move(l));
        return sdk;
    }
    // Consent and key come before InitializeSdk, which doesn't start the network without them. The
    // assertion ends just this helper, not the calling test.
    void Started(AdNetworkSdk& sdk) {
        sdk.SetHasUserConsent(true);
        sdk.SetSdkKey(Key);
        sdk.InitializeSdk();
        Run(0.1);
        ASSERT_TRUE(sdk.IsInitialized());
    }
    // Game time moves on in frames of a tenth of a second.
    void Run(double seconds) {
        // Rounding can add a frame: ten additions of 0.1 come to slightly less than 1, so Run(1)
        // runs eleven frames. Leave a margin around the moment a test expects something.
        for (double t = 0; t < seconds; t += 0.1) {
            time.gameTime += 0.1;
            time.realTime += 0.1;
            ++time.frame;
            scheduler->RunFrame(time);
        }
    }
};

TEST_F(AdNetworkSdkTest, DoesNotStartBeforeConsentOrWithAMalformedKey) {
    auto sdk = Make();
    int started = 0;
    sdk->AddInitializedListener([&] { ++started; });
    sdk->SetSdkKey(Key);
    sdk->InitializeSdk();
    Run(1);
    EXPECT_FALSE(sdk->IsInitialized());
    sdk->LoadRewardedAd(Unit);
    Run(1);
    EXPECT_TRUE(events.empty());  // nothing loads before the network runs

    sdk->SetHasUserConsent(true);
    // Consent is now given, so the malformed key alone keeps the network from starting.
    sdk->SetSdkKey("short");
    sdk->InitializeSdk();
    Run(1);
    EXPECT_FALSE(sdk->IsInitialized());

    sdk->SetSdkKey(Key);
    sdk->InitializeSdk();
    Run(1);
    EXPECT_TRUE(sdk->IsInitialized());
    // Three calls of InitializeSdk, but one notice: the two refused ones raise none.
    EXPECT_EQ(started, 1);
    // The key is never written down, only its length.
    for (const auto& line : sdk->Calls().ReadLines()) EXPECT_EQ(line.dump().find(Key), std::string::npos);
}

TEST_F(AdNetworkSdkTest, EachOutcomeRaisesItsEvents) {
    struct Case {
        AdOutcome outcome;
        bool readyAfterLoad;
        std::vector<std::string> events;
    };
    // Revenue comes with the display, so a skipped ad pays it too, but brings no reward. NotReady
    // reports a load and still isn't ready, while DisplayFails is ready and fails only when shown.
    // Showing after a failed load raises displayFailed as well.
    const Case cases[] = {
        {AdOutcome::Watched, true, {"loaded", "displayed", "revenue", "reward", "hidden"}},
        {AdOutcome::Skipped, true, {"loaded", "displayed", "revenue", "hidden"}},
        {AdOutcome::LoadFails, false, {"loadFailed:2", "displayFailed"}},
        {AdOutcome::NotReady, false, {"loaded", "displayFailed"}},
        {AdOutcome::DisplayFails, true, {"loaded", "displayFailed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Backend::ToString(c.outcome));
        events.clear();
        auto sdk = Make();
        Started(*sdk);
        // Holds for the next load only, unlike SetScript. The half-second load fits into Run(1)
        // and the three-second ad into Run(4).
        sdk->QueueScript({.outcome = c.outcome, .loadSeconds = 0.5, .watchSeconds = 3});
        sdk->LoadRewardedAd(Unit);
        EXPECT_FALSE(sdk->IsRewardedAdReady(Unit));  // still loading
        Run(1);
        EXPECT_EQ(sdk->IsRewardedAdReady(Unit), c.readyAfterLoad);
        sdk->ShowRewardedAd(Unit);
        Run(4);
        EXPECT_EQ(events, c.events);
        EXPECT_FALSE(sdk->IsShowing());
        // The next load gets the unit's usual outcome again: watched.
        EXPECT_EQ(sdk->ScriptFor(Unit).outcome, AdOutcome::Watched);
    }
}

TEST_F(AdNetworkSdkTest, TheRewardComesOnlyOnceTheCountdownRanOut) {
    auto sdk = Make(true);
    Started(*sdk);
    sdk->SetScript(Unit, {.outcome = AdOutcome::Watched, .loadSeconds = 0.2, .watchSeconds = 5});
    sdk->LoadRewardedAd(Unit);
    Run(0.5);
    sdk->ShowRewardedAd(Unit);
    // The card must exist already, before another frame runs, since the checks below dereference
    // it.
    ASSERT_TRUE(screen->card);
    EXPECT_EQ(screen->presented.seconds, 5);
    Run(3);
    EXPECT_TRUE(sdk->IsShowing());
    EXPECT_EQ(screen->card->remaining.front(), 5);
    EXPECT_EQ(std::count(events.begin(), events.end(), "reward"), 0);
    // Together with the three seconds before, this passes the five-second countdown by half a
    // second.
    Run(2.5);
    // Watched: the card waits for the player's close.
    EXPECT_TRUE(screen->card->watched);
    EXPECT_EQ(std::count(events.begin(), events.end(), "reward"), 1);
    EXPECT_TRUE(sdk->IsShowing());
    screen->close();
    EXPECT_FALSE(sdk->IsShowing());
    EXPECT_TRUE(screen->card->closed || events.back() == "hidden");
    EXPECT_EQ(events.back(), "hidden");
}

TEST_F(AdNetworkSdkTest, ClosingTheCardEarlySkipsTheAd) {
    auto sdk = Make(true);
    Started(*sdk);
    sdk->LoadRewardedAd(Unit);
    Run(1);
    sdk->ShowRewardedAd(Unit);
    // Must stay shorter than the default watch time, or the ad would count as watched before it is
    // closed.
    Run(2);
    screen->close();
    // Time goes on after the close to show that no late reward or second "hidden" follows.
    Run(10);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "displayed", "revenue", "hidden"}));
    // The ad was used up: showing again without a new load fails.
    sdk->ShowRewardedAd(Unit);
    EXPECT_EQ(events.back(), "displayFailed");
}

TEST_F(AdNetworkSdkTest, AHeadlessCardClosesItselfOnceWatched) {
    screen->closesWhenWatched = true;
    auto sdk = Make(true);
    Started(*sdk);
    sdk->LoadRewardedAd(Unit);
    Run(1);
    sdk->ShowRewardedAd(Unit);
    // No script is set, so the ad runs for the default watch time; the half second is the margin.
    Run(AdScript{}.watchSeconds + 0.5);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "displayed", "revenue", "reward", "hidden"}));
    EXPECT_TRUE(screen->card->closed);
}

TEST_F(AdNetworkSdkTest, OutcomeNamesRoundTrip) {
    for (auto o :
         {AdOutcome::Watched, AdOutcome::Skipped, AdOutcome::LoadFails, AdOutcome::NotReady, AdOutcome::DisplayFails}) {
        AdOutcome back{};
        ASSERT_TRUE(Backend::TryParse(Backend::ToString(o), back));
        EXPECT_EQ(back, o);
    }
    AdOutcome ignored{};
    // An unknown name is reported by the return value, not by an exception.
    EXPECT_FALSE(Backend::TryParse("paid", ignored));
}

}  // namespace
