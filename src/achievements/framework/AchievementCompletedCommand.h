#pragma once
// Marks a running achievement as reached: Completed, saved at once, listeners refreshed.
#include <string>
#include <vector>

#include "data/AchievementData.h"

namespace Pebblefen::Achievements {

class AchievementCompletedCommand {
public:
    struct Signal {
        std::string Achievement;
    };
};

}  // namespace Pebblefen::Achievements
