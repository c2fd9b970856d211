#pragma once
// What the running reward-track events add to an order. While the kind is open for the player,
// an event of it runs and its free track is not all claimed:
//   RewardTrackTile: the event's tiles, ceil("RewardTrackTileMultiplier" x the order's gold),
//     as a tile reward {Value = the tile kind's name, Level 0} (30 gold x 0.05 -> 2 tiles), when
//     the tile configuration holds the kind's chain;
//   RewardTrack: its points, ceil("OrderPointMultiplier" x gold) of OrderPoints.
// And while a season pass runs (its track claimed or not): at least 1 pass point, the order's
// PassPoints, plus the pass's DeluxeBonusOrderCurrency for a deluxe owner (the bonus the currency
// analytics also name on the points' credit).
#include <cstdint>
#include <memory>

#include "orders/IOrderEventRewards.h"
#include "platform/di/Deps.h"
#include "rewards/IDeluxeOrderBonus.h"

namespace Pebblefen::Core {
class IServerSettings;
}
namespace Pebblefen::Framework::Core {
class ITimeProvider;
}
namespace Pebblefen::Data {
class IDataLoader;
struct EventDataBase;
enum class AchievementEventType : std::int32_t;
}  // namespace Pebblefen::Data

namespace Pebblefen::Achievements {

class AchievementSetCache;
class AchievementTracker;
class IAchievementEventEnabled;

class OrderEventRewards final : public Orders::IOrderEventRewards, public Rewards::IDeluxeOrderBonus {
public:
    static constexpr const char* TileMultiplierKey = "RewardTrackTileMultiplier";
    static constexpr const char* PointMultiplierKey = "OrderPointMultiplier";

    using Interfaces = Di::Interfaces<Orders::IOrderEventRewards, Rewards::IDeluxeOrderBonus>;
    using Deps = Di::Deps<IAchievementEventEnabled, AchievementSetCache, AchievementTracker,
                          Framework::Core::ITimeProvider, Core::IServerSettings, Data::IDataLoader>;
    OrderEventRewards(std::shared_ptr<IAchievementEventEnabled> eventEnabled,
                      std::shared_ptr<AchievementSetCache> achievementSet,
                      std::shared_ptr<AchievementTracker> achievementTracker,
                      std::shared_ptr<Framework::Core::ITimeProvider> timeProvider,
                      std::shared_ptr<Core::IServerSettings> serverSettings,
                      std::shared_ptr<Data::IDataLoader> dataLoader);

    std::optional<Data::RewardData> RewardTrackTileReward(int goldReward) override;
    std::optional<Data::RewardData> RewardTrackPointsReward(int goldReward) override;
    std::optional<Data::RewardData> SeasonPassPointsReward(int passPoints) override;
    std::optional<int> DeluxeBonusOrderCurrency() override;

    // ceil(multiplier x gold), through the board's checked rounding; 0 for what does not fit.
    static int Scaled(float multiplier, int goldReward);

private:
    // The running event of the kind whose free track still has a milestone to claim, or null.
    const Data::EventDataBase* RunningWithGoalsLeft(Data::AchievementEventType kind);
    // The season pass running now, or null.
    const Data::EventDataBase* RunningPass();
    bool OwnsDeluxe(const Data::EventDataBase& pass);

    std::shared_ptr<IAchievementEventEnabled> eventEnabled_;
    std::shared_ptr<AchievementSetCache> achievementSet_;
    std::shared_ptr<AchievementTracker> achievementTracker_;
    std::shared_ptr<Framework::Core::ITimeProvider> timeProvider_;
    std::shared_ptr<Core::IServerSettings> serverSettings_;
    std::shared_ptr<Data::IDataLoader> dataLoader_;
};

}  // namespace Pebblefen::Achievements
