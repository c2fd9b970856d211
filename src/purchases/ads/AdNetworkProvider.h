#pragma once
// The ad network's start and its placement table (IAdProvider) over the local ad network: Init
// sets the SDK key of the ad settings and starts the SDK; once the SDK reports it is running the
// reverse tables (ad unit id -> placement name) are built and OnSdkInitialized is raised, which
// starts the rewarded ads.
#include <map>
#include <memory>
#include <string>

#include "framework/core/EventHandlers.h"
#include "platform/di/Deps.h"
#include "purchases/ads/AdSettings.h"
#include "purchases/ads/IAdProvider.h"

namespace Backend {
class AdNetworkSdk;
}

namespace Pebblefen::Purchases {

class AdNetworkProvider final : public IAdProvider {
public:
    using Interfaces = Di::Interfaces<IAdProvider>;
    using Deps = Di::Deps<Backend::AdNetworkSdk, AdSettings>;
    AdNetworkProvider(std::shared_ptr<Backend::AdNetworkSdk> sdk, std::shared_ptr<AdSettings> settings);
    ~AdNetworkProvider() override;

    void Init() override;
    void InitBanners() override {}
    std::string GetPlacementId(const std::string& placementName) const override;
    std::string GetPlacementName(const std::string& adUnitId) const override;
    std::vector<std::string> GetPlacements() const override;

    Framework::Core::EventHandlers<> OnSdkInitialized;

private:
    std::shared_ptr<Backend::AdNetworkSdk> sdk_;
    std::shared_ptr<AdSettings> settings_;
    std::map<std::string, std::map<std::string, std::string>> reverse_;
    std::uint64_t initListener_ = 0;
};

}  // namespace Pebblefen::Purchases
