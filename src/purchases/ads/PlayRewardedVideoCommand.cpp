/*
 * Takes each request for a rewarded ad through Invoke, whether it comes as a Signal, through Play
 * or directly, and lets the provider's events drive the rest. Invoke swaps in the request's three
 * handlers and its callbacks before it asks for the show. The handler of the event that arrives
 * calls the feature and resets the shared state in Clear. The callbacks outlive the reward and go
 * in EndRequest, once a close or a failure brings the count of open requests to zero. Analytics,
 * texts, session and clock are optional, and each is checked before use.
 */
#include "purchases/ads/PlayRewardedVideoCommand.h"

#include <stdexcept>
#include <utility>

#include "core/ILocalizedTextProvider.h"
#include "framework/core/IAnalyticsProvider.h"
#include "framework/core/IPlayerSessionData.h"
#include "platform/base/Clock.h"
#include "platform/base/Guarded.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "purchases/ads/AdEvents.h"
#include "purchases/ads/AdLoadingView.h"
#include "purchases/ads/IRewardedAdProvider.h"

namespace Pebblefen::Purchases {

// The check comes before both subscriptions: their lambdas capture this, and the destructor, which
// takes the load handler off the provider, does not run for a constructor that throws.
PlayRewardedVideoCommand::PlayRewardedVideoCommand(std::shared_ptr<Di::SignalBus> signals,
                                                   std::shared_ptr<IRewardedAdProvider> provider,
                                                   Di::Optional<Core::ILocalizedTextProvider> texts,
                                                   Di::Optional<Framework::Core::IAnalyticsProvider> analytics,
                                                   Di::Optional<Framework::Core::IPlayerSessionData> session,
                                                   Di::Optional<Engine::IClock> clock)
    : signals_(std::move(signals)),
      provider_(std::move(provider)),
      texts_(texts.Shared()),
      analytics_(analytics.Shared()),
      session_(session.Shared()),
      clock_(clock.Shared()) {
    // Checked here rather than at the first watched ad, where a missing declaration would cost
    // the player the reward.
    if (!signals_->IsDeclared<Rewards::IRewardedVideoPlayer::WatchedSignal>())
        throw std::logic_error("PlayRewardedVideoCommand needs Rewards::IRewardedVideoPlayer::WatchedSignal declared");
    signal_ = signals_->Subscribe<Signal>(
        [this](const Signal& s) { Invoke(s.PlacementType, s.OnRewarded, s.OnClosed, s.OnFailed, s.ParentView); });
    // Held for the command's whole life, unlike the three handlers of a request, since a load can
    // also fail while no request is open.
    loadFailed_ = provider_->OnLoadFailed.Add(
        [this](const std::string& unit, const std::string& reason, const std::string& message) {
            Engine::Log::Info("[Ads] AdLoadFailure (" + active_.Name + "): " + reason);
            Send(ToString(AdEvents::AdLoadFailure),
                 {{"Id", unit}, {"Name", active_.Name}, {"Reason", reason}, {"Message", message}});
        });
}

// The provider is shared and may outlive the command; its handlers capture this, so they must be
// off it by now.
PlayRewardedVideoCommand::~PlayRewardedVideoCommand() {
    provider_->OnLoadFailed.Remove(loadFailed_);
    Unsubscribe();
}

// An id of 0 stands for no handler held. Before the first request all three are still 0 here.
void PlayRewardedVideoCommand::Unsubscribe() {
    provider_->OnAdRewarded.Remove(rewarded_);
    provider_->OnAdFailed.Remove(failed_);
    provider_->OnAdClosed.Remove(closed_);
    rewarded_ = failed_ = closed_ = 0;
}

void PlayRewardedVideoCommand::Invoke(const AdPlacementType& placement, std::function<void()> onRewarded,
                                      std::function<void()> onClosed, std::function<void(const std::string&)> onFailed,
                                      Engine::GameObject* parentView) {
    active_ = placement;
    // A finished request can leave handlers behind: after a reward and its close, the failure
    // handler is still on. Without this line the next failure would run OnAdFailed twice.
    Unsubscribe();
    rewarded_ = provider_->OnAdRewarded.Add([this](const std::string& unit) { OnAdRewarded(unit); });
    failed_ = provider_->OnAdFailed.Add([this](const std::string& unit, const std::string& reason,
                                               const std::string& message) { OnAdFailed(unit, reason, message); });
    closed_ = provider_->OnAdClosed.Add([this](const std::string& unit) { OnAdClosed(unit); });
    isAdShowing_ = true;
    Engine::Log::Info("[Ads] Play video " + placement.Name);
    if (analytics_) analytics_->SendPlayVideoEvent(placement.Name);
    onRewarded_ = std::move(onRewarded);
    onClosed_ = std::move(onClosed);
    onFailed_ = std::move(onFailed);
    // A count rather than a flag: with two requests open, the end of one takes it from 2 to 1 and
    // the callbacks, by then the newer request's, are kept.
    ++requests_;
    // Not owned, and kept until the next request replaces it.
    parentView_ = parentView;
    signals_->Fire(AdLoadingView::ShowSignal{});
    // Comes last, so that an event raised from within this call finds the handlers, callbacks and
    // count in place, and its hide signal follows the show signal.
    provider_->ShowRewardedVideo(placement);
}

// Each handler ends the request: it takes itself off the provider and hides the overlay, whatever
// the feature's callback did. Its siblings stay until the next request replaces them, or until no
// request is left (EndRequest): a kept callback holds the feature that asked, which holds this
// command, and neither would ever go.
void PlayRewardedVideoCommand::OnAdRewarded(const std::string& adUnit) {
    Engine::Guarded("PlayRewardedVideoCommand.OnAdRewarded", [&] {
        Engine::Log::Info("[Ads] AdRewardedSuccess (" + active_.Name + ")");
        if (analytics_) analytics_->SendRewardVideoEvent(adUnit);
        Send(ToString(AdEvents::AdRewardedSuccess), {{"Id", adUnit}, {"Name", active_.Name}});
        if (session_) session_->SetLastRewardedAdWatchedTime(clock_ ? clock_->UtcNow() : Engine::UtcTime{});
        signals_->Fire(Rewards::IRewardedVideoPlayer::WatchedSignal{active_.Name});
        // The feature's callback runs last, so an error in it cannot cost the analytics events,
        // the time stamp or the signal.
        if (onRewarded_) onRewarded_();
    });
    // The close of a watched ad still reaches the feature.
    provider_->OnAdRewarded.Remove(std::exchange(rewarded_, 0));
    // No EndRequest here, as it would drop onClosed_ before the close arrives. For a single
    // request the count is 1 after Invoke, still 1 after the reward and 0 after the close.
    Clear();
}

void PlayRewardedVideoCommand::OnAdFailed(const std::string& adUnit, const std::string& reason,
                                          const std::string& message) {
    Engine::Guarded("PlayRewardedVideoCommand.OnAdFailed", [&] {
        Engine::Log::Info("PlayRewardedVideoCommand:OnAdFailed (" + active_.Name + "): " + reason +
                          (message.empty() ? "" : " " + message));
        if (analytics_) analytics_->SendRewardVideoFailedEvent(active_.Name);
        Send(ToString(AdEvents::AdRewardedFailure),
             {{"Id", adUnit}, {"Name", active_.Name}, {"Reason", reason}, {"Message", message}});
        // Hidden before the callback, so a feature that shows the view again in OnFailed has the
        // last word.
        if (parentView_) parentView_->SetActive(false);
        // Without a text provider the feature gets the key itself. The reason and message go only
        // to the log and analytics.
        if (onFailed_) onFailed_(texts_ ? texts_->GetLocalString(NoVideoKey) : NoVideoKey);
    });
    provider_->OnAdFailed.Remove(std::exchange(failed_, 0));
    Clear();
    EndRequest();
}

void PlayRewardedVideoCommand::OnAdClosed(const std::string&) {
    Engine::Guarded("PlayRewardedVideoCommand.OnAdClosed", [&] {
        Engine::Log::Info("OnAdClosed");
        if (onClosed_) onClosed_();
    });
    provider_->OnAdClosed.Remove(std::exchange(closed_, 0));
    Clear();
    EndRequest();
}

void PlayRewardedVideoCommand::Send(const char* event, std::vector<std::pair<std::string, std::string>> parameters) {
    if (analytics_) analytics_->SendEvent(event, parameters);
}

// The test for a positive count matters because a failure leaves the close handler on: a close
// that still came would find the count at 0 and must not take it below.
void PlayRewardedVideoCommand::EndRequest() {
    if (requests_ > 0 && --requests_ == 0) {
        onRewarded_ = {};
        onClosed_ = {};
        onFailed_ = {};
    }
}

// Resets active_, so it must follow the handler's logging and analytics, which read the
// placement's name from it. Callbacks and subscriptions are left alone.
void PlayRewardedVideoCommand::Clear() {
    signals_->Fire(AdLoadingView::HideSignal{});
    isAdShowing_ = false;
    active_ = AdPlacementType::None;
}

bool PlayRewardedVideoCommand::IsLoaded(std::string_view placement) const {
    return provider_->IsLoaded(AdPlacementType::FromString(placement));
}

// Passes no parent view, so a failure hides nothing of the feature's own.
void PlayRewardedVideoCommand::Play(std::string_view placement, Callbacks callbacks) {
    Invoke(AdPlacementType::FromString(placement), std::move(callbacks.OnRewarded), std::move(callbacks.OnClosed),
           std::move(callbacks.OnFailed), nullptr);
}

}  // namespace Pebblefen::Purchases
