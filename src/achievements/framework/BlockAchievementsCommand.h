#pragma once
// Takes every running achievement of a context out (nothing in the game sends it).
#include <string>
#include <vector>

#include "data/AchievementData.h"

namespace Pebblefen::Achievements {

class BlockAchievementsCommand {
public:
    struct Signal {
        std::string ContextId;
    };
};

}  // namespace Pebblefen::Achievements
