/*
 * Carries out the debug menu's ad items by calling the ad providers and the rewarded video
 * command. Starting the ads is spread over fixed steps in a scheduled task, while the other
 * actions finish their own work at once.
 */
#include "purchases/ads/AdDebugActions.h"

#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "purchases/ads/IAdProvider.h"
#include "purchases/ads/IInterstitialAdProvider.h"
#include "purchases/ads/IPlayRewardedVideoCommand.h"
#include "purchases/ads/IRewardedAdProvider.h"

namespace Pebblefen::Purchases {

AdDebugActions::AdDebugActions(std::shared_ptr<Async::Scheduler> scheduler, std::shared_ptr<IAdProvider> ads,
                               std::shared_ptr<IRewardedAdProvider> rewarded,
                               std::shared_ptr<IInterstitialAdProvider> interstitials,
                               std::shared_ptr<IPlayRewardedVideoCommand> play)
    : scheduler_(std::move(scheduler)),
      ads_(std::move(ads)),
      rewarded_(std::move(rewarded)),
      interstitials_(std::move(interstitials)),
      play_(std::move(play)) {}

// InitInSteps uses the members after each wait, so it must not resume once this object is gone;
// alive_, held by this object, is passed as the task's lifetime token.
void AdDebugActions::InitAds() { scheduler_->Start(InitInSteps(), alive_, "debug init ads"); }

Async::Task<void> AdDebugActions::InitInSteps() {
    ads_->Init();
    co_await scheduler_->FixedStep();
    rewarded_->Init();
    co_await scheduler_->FixedStep();
    interstitials_->Init();
}

// The three callbacks capture nothing, so they can run after this object is destroyed.
void AdDebugActions::PlayRewardedAd() {
    play_->Invoke(
        AdPlacementType::DefaultRewarded, [] { Engine::Log::Info("Appodeal DebugRewardedAd.OnReward"); },
        [] { Engine::Log::Info("Appodeal DebugRewardedAd.OnClosed"); },
        [](const std::string&) { Engine::Log::Info("Appodeal DebugRewardedAd.OnError"); }, nullptr);
}

// The flag is flipped before the name is built: it begins false, so the first call returns "Test
// Placements (True)".
std::string AdDebugActions::ToggleTestPlacements() {
    useTestAdPlacements_ = !useTestAdPlacements_;
    return TestPlacementsName();
}

std::string AdDebugActions::TestPlacementsName() const {
    return std::string("Test Placements (") + (useTestAdPlacements_ ? "True" : "False") + ")";
}

}  // namespace Pebblefen::Purchases
