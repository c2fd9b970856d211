#pragma once
// The saved running instance of an event kind was cleared. `ClearTiles` false: a finished event
// hands over to its bonus event in the same instance, and the kind's board tiles stay.
#include "data/AchievementData.h"

namespace Pebblefen::Achievements {

struct AchievementEventClearedSignal {
    Data::AchievementEventType EventType = Data::AchievementEventType::Milestone;
    bool ClearTiles = true;
};

}  // namespace Pebblefen::Achievements
