#pragma once
// The controller of the ProducerTile kind, the producer-tile event: the points come from consuming the tiles producers drop.
#include "achievements/AbstractRewardTrackAchievementEvent.h"

namespace Pebblefen::Achievements {

class ProducerTileAchievementEvent final : public AbstractRewardTrackAchievementEvent {
public:
    using AbstractRewardTrackAchievementEvent::AbstractRewardTrackAchievementEvent;
    using Interfaces = Di::Interfaces<Di::IInitializable, Di::IDisposable>;
    Data::AchievementEventType EventType() const override { return Data::AchievementEventType::ProducerTile; }
};

}  // namespace Pebblefen::Achievements
