#pragma once
// A rewarded ad for development without the ad network: always loaded; a show counts ten seconds
// of game time down, one line a second, then rewards and closes (ad unit "test"). With
// AlwaysFailAds set it fails at once (ad unit "editor"). Not bound in the game: a developer binds
// it under IRewardedAdProvider in place of the network's provider.
#include <memory>

#include "platform/di/Deps.h"
#include "purchases/ads/IRewardedAdProvider.h"

namespace Async {
class Scheduler;
}

namespace Pebblefen::Purchases {

class EditorRewardedAdProvider final : public IRewardedAdProvider {
public:
    static constexpr int Seconds = 10;
    using Interfaces = Di::Interfaces<IRewardedAdProvider>;
    using Deps = Di::Deps<Async::Scheduler>;
    explicit EditorRewardedAdProvider(std::shared_ptr<Async::Scheduler> scheduler);

    void ShowRewardedVideo(const AdPlacementType& placement) override;
    void Init() override {}
    bool IsLoaded(const AdPlacementType&) const override { return true; }

    bool AlwaysFailAds = false;
    int Counter() const { return counter_; }

private:
    void Tick();

    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<int> timer_;  // the running countdown; a new show replaces it
    int counter_ = 0;
};

}  // namespace Pebblefen::Purchases
