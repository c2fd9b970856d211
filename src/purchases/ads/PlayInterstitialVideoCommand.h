#pragma once
// What would play an interstitial ad, kept with what it would use (the network probe, the loading
// overlay, analytics, the interstitial provider, the session's ad times) and an active placement
// that stays None: it has no operation, and nothing requests it.
#include <memory>

#include "platform/di/Deps.h"
#include "purchases/ads/AdPlacementType.h"
#include "purchases/ads/IPlayInterstitialVideoCommand.h"

namespace Pebblefen::Framework::Core {
class NetworkStatus;
class IAnalyticsProvider;
class IPlayerSessionData;
}  // namespace Pebblefen::Framework::Core

namespace Pebblefen::Purchases {

class IAdLoadingView;
class IInterstitialAdProvider;

class PlayInterstitialVideoCommand final : public IPlayInterstitialVideoCommand {
public:
    using Interfaces = Di::Interfaces<IPlayInterstitialVideoCommand>;
    using Deps = Di::Deps<Di::Optional<Framework::Core::NetworkStatus>, IAdLoadingView,
                          Di::Optional<Framework::Core::IAnalyticsProvider>, IInterstitialAdProvider,
                          Framework::Core::IPlayerSessionData>;
    PlayInterstitialVideoCommand(Di::Optional<Framework::Core::NetworkStatus> network,
                                 std::shared_ptr<IAdLoadingView> loadingView,
                                 Di::Optional<Framework::Core::IAnalyticsProvider> analytics,
                                 std::shared_ptr<IInterstitialAdProvider> provider,
                                 std::shared_ptr<Framework::Core::IPlayerSessionData> session)
        : network_(network.Shared()),
          loadingView_(std::move(loadingView)),
          analytics_(analytics.Shared()),
          provider_(std::move(provider)),
          session_(std::move(session)) {}

    const AdPlacementType& ActivePlacement() const { return active_; }

private:
    std::shared_ptr<Framework::Core::NetworkStatus> network_;
    std::shared_ptr<IAdLoadingView> loadingView_;
    std::shared_ptr<Framework::Core::IAnalyticsProvider> analytics_;
    std::shared_ptr<IInterstitialAdProvider> provider_;
    std::shared_ptr<Framework::Core::IPlayerSessionData> session_;
    AdPlacementType active_ = AdPlacementType::None;
};

}  // namespace Pebblefen::Purchases
