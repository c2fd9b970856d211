#pragma once
// Counts the rewarded ads watched to refresh a shop's flash sale, per day: the count restarts at
// 08:00 universal time (checked at start and every minute) and an ad refresh is offered while the
// "RefreshShop" placement is unlocked and the count is below "AdWatchRefreshShopDailyMax".
#include <cstdint>
#include <memory>

#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"

namespace Pebblefen::Framework::Core {
class ITimeProvider;
class IntervalTimers;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}
namespace Pebblefen::Core {
class IServerSettings;
}
namespace Pebblefen::Data {
class PlayerState;
}
namespace Pebblefen::Board {
class RewardedAdsAvailable;
}

namespace Pebblefen::Shop {

class RefreshShopTracker final : public Di::IInitializable, public Di::IDisposable {
public:
    static constexpr const char* AdPlacement = "RefreshShop";
    static constexpr const char* DailyMaxKey = "AdWatchRefreshShopDailyMax";

    using PlayerRecord = Framework::Data::ISaveManager<Data::PlayerState>;
    using Deps = Di::Deps<Framework::Core::ITimeProvider, PlayerRecord, Core::IServerSettings,
                          Di::Optional<Board::RewardedAdsAvailable>, Di::Optional<Framework::Core::IntervalTimers>>;
    RefreshShopTracker(std::shared_ptr<Framework::Core::ITimeProvider> time, std::shared_ptr<PlayerRecord> player,
                       std::shared_ptr<Core::IServerSettings> settings, Di::Optional<Board::RewardedAdsAvailable> ads,
                       Di::Optional<Framework::Core::IntervalTimers> timers);

    void Initialize() override;
    void Dispose() override;

    void ResetIfNecessary();
    bool IsAdWatchAvailable() const;
    void AdWatched();

private:
    std::shared_ptr<Framework::Core::ITimeProvider> time_;
    std::shared_ptr<PlayerRecord> player_;
    std::shared_ptr<Core::IServerSettings> settings_;
    std::shared_ptr<Board::RewardedAdsAvailable> ads_;
    std::shared_ptr<Framework::Core::IntervalTimers> timers_;
    std::uint64_t tick_ = 0;
};

}  // namespace Pebblefen::Shop
