#pragma once
// Rewarded ads over the local ad network (IRewardedAdProvider): one ad kept loaded per ad unit of
// the running platform, loaded again after every hide, display failure or request that finds none
// ready. A show waits, frame by frame and without a time-out, for its unit's load to end; a load
// that failed or an ad that is not ready is reported through OnAdFailed. So is a show that cannot
// reach the network at all (no ad unit for the placement, no table, the network not started),
// instead of leaving the request unanswered.
//
// What the network reports reaches analytics (AdEvents): each load, each failed network of a failed
// load's waterfall, each display and display failure, and each impression's revenue.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "purchases/ads/IRewardedAdProvider.h"

namespace Backend {
class AdNetworkSdk;
struct AdInfo;
}  // namespace Backend
namespace Async {
class Scheduler;
}
namespace Pebblefen::Framework::Core {
class IAnalyticsProvider;
}

namespace Pebblefen::Purchases {

class AdNetworkProvider;

class AdNetworkRewardedProvider final : public IRewardedAdProvider {
public:
    enum class AdStatus { None = 0, Loading = 1, Loaded = 2, Error = 3 };

    using Interfaces = Di::Interfaces<IRewardedAdProvider>;
    using Deps = Di::Deps<Backend::AdNetworkSdk, AdNetworkProvider, Async::Scheduler,
                          Di::Optional<Framework::Core::IAnalyticsProvider>>;
    AdNetworkRewardedProvider(std::shared_ptr<Backend::AdNetworkSdk> sdk, std::shared_ptr<AdNetworkProvider> ads,
                              std::shared_ptr<Async::Scheduler> scheduler,
                              Di::Optional<Framework::Core::IAnalyticsProvider> analytics = {});
    ~AdNetworkRewardedProvider() override;

    void ShowRewardedVideo(const AdPlacementType& placement) override;
    void Init() override;
    bool IsLoaded(const AdPlacementType& placement) const override;

    const std::map<std::string, AdStatus>& PlacementStatus() const { return status_; }

private:
    void PreloadAd(const std::string& adUnit);
    std::string UnitFor(const std::string& placement);
    Async::Task<void> Show(std::string placement);
    // The placement an ad unit serves, empty when none (or before the network started).
    std::string PlacementOf(const std::string& adUnit) const;
    std::vector<std::pair<std::string, std::string>> DisplayParameters(const std::string& adUnit,
                                                                       const Backend::AdInfo& info) const;
    void Send(const char* event, std::vector<std::pair<std::string, std::string>> parameters);

    std::shared_ptr<Backend::AdNetworkSdk> sdk_;
    std::shared_ptr<AdNetworkProvider> ads_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Framework::Core::IAnalyticsProvider> analytics_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::map<std::string, AdStatus> status_;
    std::uint64_t sdkListener_ = 0;
    std::uint64_t startListener_ = 0;
};

}  // namespace Pebblefen::Purchases
