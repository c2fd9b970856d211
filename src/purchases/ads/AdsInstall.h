#pragma once
// The ad layer's bindings, app-wide (the preload scene's global level): its signals, the local ad
// network's providers, the rewarded-video command (also the features' Rewards::IRewardedVideoPlayer),
// the loading overlay, the ad gate RewardedAdsAvailable and the ad settings.
namespace Di {
class Container;
}

namespace Pebblefen::Purchases {

void DeclareAdSignals(Di::Container& container);
void InstallAds(Di::Container& container);

}  // namespace Pebblefen::Purchases
