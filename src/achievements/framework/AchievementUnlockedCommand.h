#pragma once
// Hands newly unlocked achievements to the tracker (refreshable ones wait for a roll).
#include <string>
#include <vector>

#include "data/AchievementData.h"

namespace Pebblefen::Achievements {

class AchievementUnlockedCommand {
public:
    struct Signal {
        std::vector<std::string> UnlockedAchievements;
    };
};

}  // namespace Pebblefen::Achievements
