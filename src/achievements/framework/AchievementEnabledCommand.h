#pragma once
// Switches the achievements on: statistics count, prerequisites unlock, the tracker starts.
#include <string>
#include <vector>

#include "data/AchievementData.h"

namespace Pebblefen::Achievements {

class AchievementEnabledCommand {
public:
    struct Signal {
        bool IsEnabled = false;
    };
};

}  // namespace Pebblefen::Achievements
