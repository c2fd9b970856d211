#pragma once
// What the debug menu's three ad items do (the menu registers them under their shown names):
//   "Init Ads"              InitAds: the network's start, the rewarded ads' start after the next
//                           fixed step, the interstitials' after the one after;
//   "Appodeal Rewarded Ad"  PlayRewardedAd: a DefaultRewarded video whose callbacks only log
//                           (no ad unit serves that placement: it ends in the failure callback);
//   "Test Placements (…)"   ToggleTestPlacements: flips the debug flag UseTestAdPlacements, read by
//                           nothing yet, and returns the item's new name.
#include <memory>
#include <string>

#include "platform/async/Task.h"
#include "platform/di/Deps.h"

namespace Async {
class Scheduler;
}

namespace Pebblefen::Purchases {

class IAdProvider;
class IRewardedAdProvider;
class IInterstitialAdProvider;
class IPlayRewardedVideoCommand;

class AdDebugActions {
public:
    using Deps = Di::Deps<Async::Scheduler, IAdProvider, IRewardedAdProvider, IInterstitialAdProvider,
                          IPlayRewardedVideoCommand>;
    AdDebugActions(std::shared_ptr<Async::Scheduler> scheduler, std::shared_ptr<IAdProvider> ads,
                   std::shared_ptr<IRewardedAdProvider> rewarded,
                   std::shared_ptr<IInterstitialAdProvider> interstitials,
                   std::shared_ptr<IPlayRewardedVideoCommand> play);

    void InitAds();
    void PlayRewardedAd();
    std::string ToggleTestPlacements();
    std::string TestPlacementsName() const;
    bool UseTestAdPlacements() const { return useTestAdPlacements_; }

private:
    Async::Task<void> InitInSteps();

    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<IAdProvider> ads_;
    std::shared_ptr<IRewardedAdProvider> rewarded_;
    std::shared_ptr<IInterstitialAdProvider> interstitials_;
    std::shared_ptr<IPlayRewardedVideoCommand> play_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    bool useTestAdPlacements_ = false;
};

}  // namespace Pebblefen::Purchases
