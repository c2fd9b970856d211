#pragma once
// The local ad network: what the game's ad layer expects of a mediation SDK, and nothing more.
//
//   - the privacy flags and the user id the start-up gives it once consent is recorded;
//   - the SDK key, the start (refused until consent was given) and its started event;
//   - per ad unit: load a rewarded ad, ask whether one is ready, show it;
//   - the eight rewarded-ad events (loaded, load failed, displayed, clicked, revenue paid,
//     hidden, display failed, reward received), each with the ad unit and the ad's or the
//     error's details (a failed load carries its waterfall of networks).
//
// What an ad does is its outcome, set per ad unit or for the next load (tests and automation):
// it loads after a delay, fails to load, loads but is not ready, fails to display, is watched
// (reward received, then hidden) or skipped (hidden only). A shown ad is presented on the
// IAdScreen when the app gives one, with a countdown of the ad's length; the countdown runs on
// the scheduler's game clock. Closing the card early skips the ad; an ad never pays unless its
// countdown ran out on a shown ad.
//
// Every call is one line of <data>/backend/ad-network-calls.jsonl:
//
//   {"call": "setHasUserConsent", "value": true}
//   {"call": "setUserId", "userId": "8f3c..."}
//   {"call": "setSdkKey", "length": 86}            (the key itself is never written)
//   {"call": "loadRewardedAd", "adUnit": "..."}  {"call": "showRewardedAd", "adUnit": "..."}
//
// Main thread only.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/IAdScreen.h"
#include "platform/backend/SdkCallLog.h"
#include "platform/di/Deps.h"

namespace Engine {
class AppFiles;
}
namespace Async {
class Scheduler;
}

namespace Backend {

struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat = "REWARDED";
    std::string networkName;
    std::string networkPlacement;
    std::string placement;
    std::string creativeIdentifier;
    double revenue = 0;
    long latencyMillis = 0;
};

// One network of a failed load's waterfall.
struct AdNetworkResponse {
    std::string networkName;
    bool failedToLoad = false;
    std::string errorMessage;
    long latencyMillis = 0;
};

struct AdErrorInfo {
    int code = 0;
    std::string message;
    std::string mediatedNetworkErrorMessage;
    std::vector<AdNetworkResponse> waterfall;
};

enum class AdOutcome { Watched, Skipped, LoadFails, NotReady, DisplayFails };
std::string ToString(AdOutcome outcome);
bool TryParse(std::string_view text, AdOutcome& out);

struct AdScript {
    AdOutcome outcome = AdOutcome::Watched;
    double loadSeconds = 0.5;   // from the load request to its loaded or failed event
    double watchSeconds = 5.0;  // the ad's length: its countdown
};

// The rewarded-ad events; a handler left empty is not called.
struct RewardedAdListener {
    std::function<void(const std::string& adUnit, const AdInfo&)> loaded;
    std::function<void(const std::string& adUnit, const AdErrorInfo&)> loadFailed;
    std::function<void(const std::string& adUnit, const AdInfo&)> displayed;
    std::function<void(const std::string& adUnit, const AdInfo&)> clicked;
    std::function<void(const std::string& adUnit, const AdInfo&)> revenuePaid;
    std::function<void(const std::string& adUnit, const AdInfo&)> hidden;
    std::function<void(const std::string& adUnit, const AdErrorInfo&, const AdInfo&)> displayFailed;
    std::function<void(const std::string& adUnit, const AdInfo&)> rewardReceived;
};

class AdNetworkSdk {
public:
    using Deps = Di::Deps<Engine::AppFiles, Async::Scheduler, Di::Optional<IAdScreen>>;
    using ListenerId = std::uint64_t;
    static constexpr const char* kCallsFile = "backend/ad-network-calls.jsonl";
    static constexpr const char* kNetworkName = "LocalNetwork";
    static constexpr const char* kNetworkPlacement = "local-rewarded";
    static constexpr double kSkipSeconds = 1.0;  // a scripted skip closes the card after this

    AdNetworkSdk(std::shared_ptr<Engine::AppFiles> files, std::shared_ptr<Async::Scheduler> scheduler,
                 Di::Optional<IAdScreen> screen = {});
    ~AdNetworkSdk();
    AdNetworkSdk(const AdNetworkSdk&) = delete;
    AdNetworkSdk& operator=(const AdNetworkSdk&) = delete;

    void SetHasUserConsent(bool consent);
    void SetDoNotSell(bool doNotSell);
    void SetUserId(std::string_view userId);

    bool HasUserConsent() const { return consent_; }
    bool DoNotSell() const { return doNotSell_; }
    const std::string& UserId() const { return userId_; }
    const SdkCallLog& Calls() const { return calls_; }

    // The key: 86 letters, digits, '-' or '_'. Another shape makes the start fail.
    void SetSdkKey(std::string_view key);
    // Starts the network on the next frame and raises the started event. Refused (logged, no
    // event) before consent was given or with a malformed key.
    void InitializeSdk();
    bool IsInitialized() const { return initialized_; }
    ListenerId AddInitializedListener(std::function<void()> handler);
    void RemoveInitializedListener(ListenerId id);

    ListenerId AddRewardedListener(RewardedAdListener listener);
    void RemoveRewardedListener(ListenerId id);

    // Each by ad unit id; calls before the start are logged and ignored (a load) or fail to
    // display (a show).
    void LoadRewardedAd(const std::string& adUnit);
    bool IsRewardedAdReady(const std::string& adUnit) const;
    void ShowRewardedAd(const std::string& adUnit);

    // Scripted outcomes: for one ad unit, for every unit (""), or the next load of any unit.
    void SetScript(const std::string& adUnit, AdScript script);
    void QueueScript(AdScript script);
    // The outcome the next load of the unit would get.
    AdScript ScriptFor(const std::string& adUnit) const;

    bool IsShowing() const { return showing_.has_value(); }
    // Closes the shown ad's card as the player would (before its end: skipped). False when no ad
    // is showing.
    bool CloseShownAd();

private:
    struct Unit {
        enum class State { None, Loading, Ready, Failed } state = State::None;
        AdScript script;
        std::uint64_t generation = 0;
    };
    struct Showing {
        std::string adUnit;
        AdInfo info;
        AdScript script;
        bool watched = false;
        std::shared_ptr<IAdCard> card;
        std::uint64_t token = 0;
    };

    AdInfo InfoFor(const std::string& adUnit) const;
    template <class F>
    void Each(F&& f);
    void FinishLoad(const std::string& adUnit, std::uint64_t generation);
    void Countdown(std::uint64_t token, double remaining);
    void Watched(std::uint64_t token);
    void Hide(std::uint64_t token);

    SdkCallLog calls_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<IAdScreen> screen_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    bool consent_ = false;
    bool consentGiven_ = false;
    bool doNotSell_ = false;
    std::string userId_;
    std::string key_;
    bool initialized_ = false;
    bool starting_ = false;
    std::map<ListenerId, std::function<void()>> initListeners_;
    std::map<ListenerId, RewardedAdListener> listeners_;
    ListenerId nextId_ = 1;
    std::map<std::string, Unit> units_;
    std::map<std::string, AdScript> scripts_;
    std::optional<AdScript> defaultScript_;
    std::deque<AdScript> queued_;
    std::optional<Showing> showing_;
    std::uint64_t nextToken_ = 1;
    int creative_ = 0;
};

}  // namespace Backend
