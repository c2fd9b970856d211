#pragma once
// The controller of the RewardTrack kind, the bats' reward track and its kin: orders earn the points.
#include "achievements/AbstractRewardTrackAchievementEvent.h"

namespace Pebblefen::Achievements {

class RewardTrackAchievementEvent final : public AbstractRewardTrackAchievementEvent {
public:
    using AbstractRewardTrackAchievementEvent::AbstractRewardTrackAchievementEvent;
    using Interfaces = Di::Interfaces<Di::IInitializable, Di::IDisposable>;
    Data::AchievementEventType EventType() const override { return Data::AchievementEventType::RewardTrack; }
};

}  // namespace Pebblefen::Achievements
