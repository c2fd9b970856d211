#pragma once
// The controller of the RewardTrackTile kind, the reward-track tile event: the points come from consuming the tiles orders pay.
#include "achievements/AbstractRewardTrackAchievementEvent.h"

namespace Pebblefen::Achievements {

class RewardTrackTileAchievementEvent final : public AbstractRewardTrackAchievementEvent {
public:
    using AbstractRewardTrackAchievementEvent::AbstractRewardTrackAchievementEvent;
    using Interfaces = Di::Interfaces<Di::IInitializable, Di::IDisposable>;
    Data::AchievementEventType EventType() const override { return Data::AchievementEventType::RewardTrackTile; }
};

}  // namespace Pebblefen::Achievements
