/*
 * Turns the ad network's reports into per-unit load states, game events and analytics. Init
 * registers one listener and then requests an ad for each placement; the listener's callbacks and
 * PreloadAd write status_, and a running Show polls it. Show only starts the ad: its reward,
 * closing or display failure comes back later through the same listener.
 */
#include "purchases/ads/AdNetworkRewardedProvider.h"

#include <exception>

#include "framework/core/IAnalyticsProvider.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/AdNetworkSdk.h"
#include "platform/base/Log.h"
#include "purchases/ads/AdEvents.h"
#include "purchases/ads/AdNetworkProvider.h"

namespace Pebblefen::Purchases {

AdNetworkRewardedProvider::AdNetworkRewardedProvider(std::shared_ptr<Backend::AdNetworkSdk> sdk,
                                                     std::shared_ptr<AdNetworkProvider> ads,
                                                     std::shared_ptr<Async::Scheduler> scheduler,
                                                     Di::Optional<Framework::Core::IAnalyticsProvider> analytics)
    : sdk_(std::move(sdk)), ads_(std::move(ads)), scheduler_(std::move(scheduler)), analytics_(analytics.Shared()) {
    // The rewarded ads start once the network reports it runs.
    startListener_ = ads_->OnSdkInitialized.Add([this] { Init(); });
}

// Both listeners capture this, so they are removed before the object goes; a handle of 0 means
// Init has not registered with the network yet.
AdNetworkRewardedProvider::~AdNetworkRewardedProvider() {
    ads_->OnSdkInitialized.Remove(startListener_);
    if (sdkListener_) sdk_->RemoveRewardedListener(sdkListener_);
}

// The lookup may throw; catching it here gives an empty name, so a network callback still
// completes its event and its status change.
std::string AdNetworkRewardedProvider::PlacementOf(const std::string& adUnit) const {
    try {
        return ads_->GetPlacementName(adUnit);
    } catch (const std::exception&) {
        return {};
    }
}

// Does nothing when no analytics provider is bound, so callers need no check of their own.
void AdNetworkRewardedProvider::Send(const char* event, std::vector<std::pair<std::string, std::string>> parameters) {
    if (analytics_) analytics_->SendEvent(event, parameters);
}

// The four parameters of a display and of its failure; the placement is the game's name for the
// ad unit when the network names none.
std::vector<std::pair<std::string, std::string>> AdNetworkRewardedProvider::DisplayParameters(
    const std::string& adUnit, const Backend::AdInfo& info) const {
    return {{"AdUnitIdentifier", info.adUnitIdentifier.empty() ? adUnit : info.adUnitIdentifier},
            {"Network", info.networkName},
            {"Placement", info.placement.empty() ? PlacementOf(adUnit) : info.placement},
            {"CreativeIdentifier", info.creativeIdentifier}};
}

void AdNetworkRewardedProvider::Init() {
    // Init may run again; dropping the earlier listener first keeps each report from being handled
    // twice.
    if (sdkListener_) sdk_->RemoveRewardedListener(sdkListener_);
    Backend::RewardedAdListener l;
    l.loaded = [this](const std::string& unit, const Backend::AdInfo& info) {
        Send(ToString(AdEvents::AdLoaded), {{"Name", PlacementOf(unit)},
                                            {"Id", unit},
                                            {"ad_platform", Backend::AdNetworkSdk::kNetworkName},
                                            {"ad_source", info.networkName},
                                            {"ad_unit_name", info.adUnitIdentifier},
                                            {"latency", std::to_string(info.latencyMillis)}});
        // This, or Error in loadFailed, is what ends the wait of a pending Show.
        status_[unit] = AdStatus::Loaded;
        Engine::Log::Info("Rewarded Ad loaded successfully " + info.networkPlacement);
    };
    l.loadFailed = [this](const std::string& unit, const Backend::AdErrorInfo& error) {
        Engine::Log::Error("Rewarded Ad failed to load " + std::to_string(error.code) + "\n" + error.message + "\n" +
                           error.mediatedNetworkErrorMessage);
        // Set before the event is raised, so a handler that reads PlacementStatus already sees the
        // failure.
        status_[unit] = AdStatus::Error;
        OnLoadFailed.Raise("OnLoadFailed", unit, error.message, error.mediatedNetworkErrorMessage);
        // One event per network that failed: a waterfall of three entries with two failures sends
        // two.
        for (const auto& network : error.waterfall)
            if (network.failedToLoad)
                Send(ToString(AdEvents::AdNetworkFailure), {{"Type", network.networkName},
                                                            {"Message", network.errorMessage},
                                                            {"Value", std::to_string(network.latencyMillis)}});
    };
    l.displayed = [this](const std::string& unit, const Backend::AdInfo& info) {
        Engine::Log::Info("Rewarded Ad Displayed " + info.networkPlacement);
        Send(ToString(AdEvents::AdDisplay), DisplayParameters(unit, info));
    };
    l.displayFailed = [this](const std::string& unit, const Backend::AdErrorInfo& error, const Backend::AdInfo& info) {
        Engine::Log::Error("Rewarded Ad failed to display: " + std::to_string(error.code) + " " +
                           error.mediatedNetworkErrorMessage);
        OnAdFailed.Raise("OnAdFailed", unit, error.message, error.mediatedNetworkErrorMessage);
        Send(ToString(AdEvents::AdDisplayFailure), DisplayParameters(unit, info));
        // Moves the unit from Loaded back to Loading, so the next show waits for a fresh ad.
        PreloadAd(unit);
    };
    l.hidden = [this](const std::string& unit, const Backend::AdInfo& info) {
        Engine::Log::Info("Rewarded Ad hidden " + info.networkPlacement);
        // The reload comes before OnAdClosed, so a handler that requests another show at once
        // finds the unit Loading, not still Loaded from the ad just seen.
        PreloadAd(unit);
        OnAdClosed.Raise("OnAdClosed", unit);
    };
    l.revenuePaid = [this](const std::string&, const Backend::AdInfo& info) {
        Engine::Log::Info("Rewarded Ad Revenue Paid " + info.networkPlacement + " " + std::to_string(info.revenue));
        if (analytics_)
            analytics_->SendAdRevenueEvent(Backend::AdNetworkSdk::kNetworkName, info.networkName, info.adUnitIdentifier,
                                           info.adFormat, "USD", info.revenue);
    };
    l.clicked = [](const std::string&, const Backend::AdInfo& info) {
        Engine::Log::Info("Rewarded Ad Clicked " + info.networkPlacement);
    };
    l.rewardReceived = [this](const std::string& unit, const Backend::AdInfo&) {
        Engine::Log::Info("Ad Reward Received");
        OnAdRewarded.Raise("OnAdRewarded", unit);
    };
    // Registered before the first load request, so a result reported during that request is not
    // missed.
    sdkListener_ = sdk_->AddRewardedListener(std::move(l));
    for (const auto& name : ads_->GetPlacements()) {
        const auto unit = ads_->GetPlacementId(name);
        // The entry also marks the unit as known: Show refuses a unit that has none.
        status_[unit] = AdStatus::None;
        PreloadAd(unit);
    }
}

void AdNetworkRewardedProvider::PreloadAd(const std::string& adUnit) {
    // Set before the request: if the network answered within the call, setting it afterwards would
    // overwrite Loaded or Error and leave a show waiting.
    status_[adUnit] = AdStatus::Loading;
    sdk_->LoadRewardedAd(adUnit);
}

// Asks the network rather than status_, since a unit can be marked Loaded while its ad is no
// longer ready. A placement without an ad unit counts as not loaded.
bool AdNetworkRewardedProvider::IsLoaded(const AdPlacementType& placement) const {
    try {
        return sdk_->IsRewardedAdReady(ads_->GetPlacementId(placement.Name));
    } catch (const std::exception&) {
        return false;
    }
}

void AdNetworkRewardedProvider::ShowRewardedVideo(const AdPlacementType& placement) {
    scheduler_->Start(Show(placement.Name), alive_, "rewarded video");
}

// The ad unit of the placement, or empty after reporting why there is none.
std::string AdNetworkRewardedProvider::UnitFor(const std::string& placement) {
    try {
        return ads_->GetPlacementId(placement);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("[Ads] ") + e.what());
        OnAdFailed.Raise("OnAdFailed", "", e.what(), "");
        return {};
    }
}

// Takes the name by value because the coroutine outlives the call that started it; a reference
// could dangle after the first suspension.
Async::Task<void> AdNetworkRewardedProvider::Show(std::string placement) {
    const std::string unit = UnitFor(placement);
    // UnitFor has already raised OnAdFailed, so the request is answered once.
    if (unit.empty()) co_return;
    // Tested with count because indexing would insert the unit as None, a state that does not end
    // the wait below.
    if (!status_.count(unit) || !sdk_->IsInitialized()) {
        Engine::Log::Error("[Ads] The ad network has not started: no ad for " + placement);
        OnAdFailed.Raise("OnAdFailed", unit, "Ad network not started", "");
        co_return;
    }
    // Requests a load unless one is already running. After an earlier failure this turns Error
    // into Loading, so the wait ends on the new result: Error, Loading, then Loaded goes on to
    // show, while a second Error reports failure.
    if (!sdk_->IsRewardedAdReady(unit) && status_[unit] != AdStatus::Loading) PreloadAd(unit);
    // Checked once a frame; no time-out (the overlay's close is the player's way out).
    std::function<bool()> loadEnded = [this, unit] {
        return status_[unit] == AdStatus::Loaded || status_[unit] == AdStatus::Error;
    };
    co_await scheduler_->WaitUntil(loadEnded);
    if (status_[unit] == AdStatus::Error) {
        OnAdFailed.Raise("OnAdFailed", unit, "Error loading ad", "");
        co_return;
    }
    // Loaded records a past report, so readiness is asked again just before showing.
    if (!sdk_->IsRewardedAdReady(unit)) {
        OnAdFailed.Raise("OnAdFailed", unit, "Rewarded ad not ready", "");
        co_return;
    }
    sdk_->ShowRewardedAd(unit);
}

}  // namespace Pebblefen::Purchases
