#pragma once
// Forgets every achievement of a context: an event ended or a new instance of its kind began.
#include <string>
#include <vector>

#include "data/AchievementData.h"

namespace Pebblefen::Achievements {

class ClearAchievementsCommand {
public:
    struct Signal {
        std::string ContextId;
    };
};

}  // namespace Pebblefen::Achievements
