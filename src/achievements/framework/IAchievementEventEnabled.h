#pragma once
// Whether events of a kind may run for this player now (the event features decide).
#include "data/AchievementData.h"

namespace Pebblefen::Achievements {

class IAchievementEventEnabled {
public:
    virtual ~IAchievementEventEnabled() = default;
    virtual bool Get(Data::AchievementEventType eventType) = 0;
};

}  // namespace Pebblefen::Achievements
