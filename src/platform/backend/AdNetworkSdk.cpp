/*
 * Plays a rewarded-ad network inside the process: scripts decide how each load and show turns out,
 * and scheduler delays stand for loading and watching. Consent and a well-formed key must be set
 * before InitializeSdk, and loads are ignored until that start has finished. A load takes a script
 * into its unit, FinishLoad makes the unit ready or failed, and ShowRewardedAd moves a ready ad
 * into `showing_`, the one ad on screen. From there Countdown leads to Watched and Hide, each of
 * which checks the show's token so that a late timer cannot touch a later ad. Listeners hear each
 * step, and calls are appended to `calls_`.
 */
#include "platform/backend/AdNetworkSdk.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include <nlohmann/json.hpp>
#include "platform/async/Scheduler.h"
#include "platform/async/Task.h"
#include "platform/base/Log.h"

namespace Backend {

namespace {

constexpr std::size_t KeyLength = 86;

// The cast matters: isalnum is undefined for negative char values. A key that was never set fails
// on its length.
bool IsWellFormedKey(std::string_view key) {
    return key.size() == KeyLength && std::all_of(key.begin(), key.end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
           });
}

// Runs `fn` after `seconds` of game time unless the owner is gone by then.
Async::Task<void> After(Async::Scheduler& scheduler, double seconds, std::function<void()> fn) {
    // The function is held by value in the coroutine, so it outlives the caller's temporary; the
    // scheduler is held by reference and must still exist when the delay ends.
    co_await scheduler.Delay(seconds);
    fn();
}

// ToString and TryParse both read this table, so a new outcome needs a row here to have a name and
// be parsed.
const std::pair<AdOutcome, const char*> OutcomeNames[] = {
    {AdOutcome::Watched, "watched"},
    {AdOutcome::Skipped, "skipped"},
    {AdOutcome::LoadFails, "load-fails"},
    {AdOutcome::NotReady, "not-ready"},
    {AdOutcome::DisplayFails, "display-fails"},
};

}  // namespace

std::string ToString(AdOutcome outcome) {
    for (const auto& [value, name] : OutcomeNames)
        if (value == outcome) return name;
    return "watched";
}

// Names match exactly, letter case included; on failure `out` keeps its old value.
bool TryParse(std::string_view text, AdOutcome& out) {
    for (const auto& [value, name] : OutcomeNames)
        if (text == name) {
            out = value;
            return true;
        }
    return false;
}

AdNetworkSdk::AdNetworkSdk(std::shared_ptr<Engine::AppFiles> files, std::shared_ptr<Async::Scheduler> scheduler,
                           Di::Optional<IAdScreen> screen)
    : calls_(std::move(files), kCallsFile), scheduler_(std::move(scheduler)), screen_(screen.Shared()) {}

// Takes the card off the screen without telling listeners or recording "hidden".
AdNetworkSdk::~AdNetworkSdk() {
    if (showing_ && showing_->card) showing_->card->Close();
}

// Recording a refusal also counts as an answer: it allows the start, and only makes the ads not
// personalised.
void AdNetworkSdk::SetHasUserConsent(bool consent) {
    consent_ = consent;
    consentGiven_ = true;
    calls_.Append({{"call", "setHasUserConsent"}, {"value", consent}});
}

void AdNetworkSdk::SetDoNotSell(bool doNotSell) {
    doNotSell_ = doNotSell;
    calls_.Append({{"call", "setDoNotSell"}, {"value", doNotSell}});
}

void AdNetworkSdk::SetUserId(std::string_view userId) {
    userId_ = userId;
    calls_.Append({{"call", "setUserId"}, {"userId", userId_}});
}

void AdNetworkSdk::SetSdkKey(std::string_view key) {
    key_ = key;
    // Only the key's length goes into the record, never its text.
    calls_.Append({{"call", "setSdkKey"}, {"length", key.size()}});
}

void AdNetworkSdk::InitializeSdk() {
    calls_.Append({{"call", "initializeSdk"}});
    // Repeated calls are recorded but start nothing. A refusal below leaves both flags false, so
    // the caller can try again once consent or key is there.
    if (initialized_ || starting_) return;
    if (!consentGiven_) {
        Engine::Log::Error("[AdNetwork] Refusing to start before the player's consent was recorded");
        return;
    }
    if (!IsWellFormedKey(key_)) {
        Engine::Log::Error("[AdNetwork] Refusing to start: the SDK key is missing or malformed");
        return;
    }
    starting_ = true;
    // Even with no delay the start completes through the scheduler, which `starting_` covers until
    // then. A listener added after completion is not called.
    scheduler_->Start(After(*scheduler_, 0.0,
                            [this] {
                                starting_ = false;
                                initialized_ = true;
                                calls_.Append({{"call", "sdkInitialized"}, {"personalised", consent_ && !doNotSell_}});
                                auto listeners = initListeners_;
                                // Walks a copy because a handler may add or remove listeners; one
                                // removed by an earlier handler is skipped.
                                for (auto& [id, handler] : listeners)
                                    if (initListeners_.count(id) && handler) handler();
                            }),
                      alive_, "ad network start");
}

AdNetworkSdk::ListenerId AdNetworkSdk::AddInitializedListener(std::function<void()> handler) {
    const auto id = nextId_++;
    initListeners_.emplace(id, std::move(handler));
    return id;
}

void AdNetworkSdk::RemoveInitializedListener(ListenerId id) { initListeners_.erase(id); }

AdNetworkSdk::ListenerId AdNetworkSdk::AddRewardedListener(RewardedAdListener listener) {
    const auto id = nextId_++;
    listeners_.emplace(id, std::move(listener));
    return id;
}

void AdNetworkSdk::RemoveRewardedListener(ListenerId id) { listeners_.erase(id); }

template <class F>
void AdNetworkSdk::Each(F&& f) {
    // A handler may add or remove listeners: call those that were there and still are.
    auto listeners = listeners_;
    // The copy also keeps a handler's function alive while it runs, even if it removes its own
    // listener.
    for (auto& [id, listener] : listeners)
        if (listeners_.count(id)) f(listener);
}

void AdNetworkSdk::SetScript(const std::string& adUnit, AdScript script) {
    if (adUnit.empty())
        defaultScript_ = script;
    else
        scripts_[adUnit] = script;
}

void AdNetworkSdk::QueueScript(AdScript script) { queued_.push_back(script); }

// The queue wins over the unit's own script, and that over the default. This only looks:
// LoadRewardedAd takes the entry off the queue.
AdScript AdNetworkSdk::ScriptFor(const std::string& adUnit) const {
    if (!queued_.empty()) return queued_.front();
    if (auto it = scripts_.find(adUnit); it != scripts_.end()) return it->second;
    return defaultScript_.value_or(AdScript{});
}

AdInfo AdNetworkSdk::InfoFor(const std::string& adUnit) const {
    AdInfo info;
    info.adUnitIdentifier = adUnit;
    info.networkName = kNetworkName;
    // The network's own name for where it serves rewarded ads; never the ad unit id, which is a
    // key (this name reaches the game's log).
    info.networkPlacement = kNetworkPlacement;
    info.creativeIdentifier = "creative-" + std::to_string(creative_);
    info.revenue = 0.01;
    return info;
}

void AdNetworkSdk::LoadRewardedAd(const std::string& adUnit) {
    calls_.Append({{"call", "loadRewardedAd"}, {"adUnit", adUnit}});
    if (!initialized_) {
        Engine::Log::Warning("[AdNetwork] A load before the network started is ignored");
        return;
    }
    auto& unit = units_[adUnit];
    // A load already under way goes on, and the repeated call uses up no queued script. A unit
    // that is ready is loaded afresh and is not ready meanwhile.
    if (unit.state == Unit::State::Loading) return;
    unit.script = ScriptFor(adUnit);
    if (!queued_.empty()) queued_.pop_front();
    unit.state = Unit::State::Loading;
    const auto generation = ++unit.generation;
    scheduler_->Start(
        After(*scheduler_, unit.script.loadSeconds, [this, adUnit, generation] { FinishLoad(adUnit, generation); }),
        alive_, "ad load");
}

void AdNetworkSdk::FinishLoad(const std::string& adUnit, std::uint64_t generation) {
    auto& unit = units_[adUnit];
    // Only the newest load of a unit may finish, and only once, since the state leaves Loading
    // below.
    if (unit.generation != generation || unit.state != Unit::State::Loading) return;
    if (unit.script.outcome == AdOutcome::LoadFails) {
        // The state changes before the listeners are told, so a handler may request the next load
        // at once; while still Loading that request would be ignored.
        unit.state = Unit::State::Failed;
        AdErrorInfo error{.code = 204,
                          .message = "No Fill",
                          .mediatedNetworkErrorMessage = "no ad to serve",
                          .waterfall = {{.networkName = kNetworkName,
                                         .failedToLoad = true,
                                         .errorMessage = "no ad to serve",
                                         .latencyMillis = static_cast<long>(unit.script.loadSeconds * 1000)},
                                        {.networkName = "LocalHouseAds",
                                         .failedToLoad = true,
                                         .errorMessage = "no campaign",
                                         .latencyMillis = 20}}};
        Each([&](RewardedAdListener& l) {
            if (l.loadFailed) l.loadFailed(adUnit, error);
        });
        return;
    }
    // A not-ready ad loads (its event comes) but is gone by the time it is asked for.
    unit.state = unit.script.outcome == AdOutcome::NotReady ? Unit::State::None : Unit::State::Ready;
    ++creative_;
    AdInfo info = InfoFor(adUnit);
    // The scripted delay is reported as latency: 1.5 seconds gives 1500.
    info.latencyMillis = static_cast<long>(unit.script.loadSeconds * 1000);
    Each([&](RewardedAdListener& l) {
        if (l.loaded) l.loaded(adUnit, info);
    });
}

bool AdNetworkSdk::IsRewardedAdReady(const std::string& adUnit) const {
    auto it = units_.find(adUnit);
    return initialized_ && it != units_.end() && it->second.state == Unit::State::Ready;
}

// Failures are reported through displayFailed before this returns, not by a result. Being refused
// because another ad is showing leaves this unit's ready ad in place, while a scripted display
// failure uses it up.
void AdNetworkSdk::ShowRewardedAd(const std::string& adUnit) {
    calls_.Append({{"call", "showRewardedAd"}, {"adUnit", adUnit}});
    AdInfo info = InfoFor(adUnit);
    auto failDisplay = [&](const std::string& message) {
        AdErrorInfo error{.code = -23, .message = message, .mediatedNetworkErrorMessage = ""};
        Each([&](RewardedAdListener& l) {
            if (l.displayFailed) l.displayFailed(adUnit, error, info);
        });
    };
    if (showing_) return failDisplay("Another ad is showing");
    if (!IsRewardedAdReady(adUnit)) return failDisplay("Ad not ready");
    auto& unit = units_[adUnit];
    unit.state = Unit::State::None;  // a shown ad is used up
    if (unit.script.outcome == AdOutcome::DisplayFails) return failDisplay("The ad could not be displayed");

    const auto token = nextToken_++;
    showing_ = Showing{.adUnit = adUnit, .info = info, .script = unit.script, .token = token};
    if (screen_) {
        IAdScreen::Ad ad{adUnit, info.networkName, info.creativeIdentifier, unit.script.watchSeconds};
        std::weak_ptr<int> alive = alive_;
        showing_->card = screen_->Present(ad, [this, alive, token] {
            // The screen is shared and may outlive this object, so its close callback checks
            // `alive_` before touching `this`.
            if (alive.lock()) Hide(token);
        });
    }
    Each([&](RewardedAdListener& l) {
        if (l.displayed) l.displayed(adUnit, info);
    });
    Each([&](RewardedAdListener& l) {
        if (l.revenuePaid) l.revenuePaid(adUnit, info);
    });
    // A displayed or revenuePaid handler may have closed the ad, or even shown another, so the
    // token is compared before any timer starts.
    if (!showing_ || showing_->token != token) return;
    if (showing_->script.outcome == AdOutcome::Skipped) {
        // A skipped ad ends in Hide without passing Watched, so no reward is sent. The minimum
        // closes an ad shorter than the skip time at its own end.
        scheduler_->Start(
            After(*scheduler_, std::min(kSkipSeconds, showing_->script.watchSeconds), [this, token] { Hide(token); }),
            alive_, "ad skip");
        return;
    }
    Countdown(token, showing_->script.watchSeconds);
}

// Each step schedules the next, at most a second ahead. An ad of 2.5 seconds shows 2.5, 1.5 and
// 0.5, then reaches 0 and counts as watched.
void AdNetworkSdk::Countdown(std::uint64_t token, double remaining) {
    if (!showing_ || showing_->token != token) return;
    if (remaining <= 0) return Watched(token);
    if (showing_->card) showing_->card->ShowRemaining(remaining);
    const double step = std::min(1.0, remaining);
    scheduler_->Start(After(*scheduler_, step, [this, token, remaining, step] { Countdown(token, remaining - step); }),
                      alive_, "ad countdown");
}

void AdNetworkSdk::Watched(std::uint64_t token) {
    if (!showing_ || showing_->token != token || showing_->watched) return;
    // Set before the listeners run, so the reward is given once per show and a handler that closes
    // the ad still has it recorded as watched. The copies below stay valid when such a handler
    // clears `showing_`.
    showing_->watched = true;
    const auto adUnit = showing_->adUnit;
    const auto info = showing_->info;
    if (showing_->card) showing_->card->ShowWatched();
    Each([&](RewardedAdListener& l) {
        if (l.rewardReceived) l.rewardReceived(adUnit, info);
    });
    if (!showing_ || showing_->token != token) return;
    // With no card there is nothing for the player to close, so the ad ends here. Otherwise the
    // screen may keep it up until it is closed, and other shows are refused until then.
    if (!showing_->card || !screen_ || screen_->ClosesWhenWatched()) Hide(token);
}

// The skip timer, the card's callback, Watched and CloseShownAd all end here; the first one wins
// and the rest find no matching show.
void AdNetworkSdk::Hide(std::uint64_t token) {
    if (!showing_ || showing_->token != token) return;
    const auto adUnit = showing_->adUnit;
    const auto info = showing_->info;
    auto card = std::move(showing_->card);
    calls_.Append({{"call", "hidden"}, {"adUnit", adUnit}, {"watched", showing_->watched}});
    // Cleared before the card closes and the listeners run: a callback from Close then finds
    // nothing to hide, and a hidden handler can show the next ad straight away.
    showing_.reset();
    if (card) card->Close();
    Each([&](RewardedAdListener& l) {
        if (l.hidden) l.hidden(adUnit, info);
    });
}

// Closing before the countdown ends sends hidden without a reward; false means no ad was showing.
bool AdNetworkSdk::CloseShownAd() {
    if (!showing_) return false;
    Hide(showing_->token);
    return true;
}

}  // namespace Backend
