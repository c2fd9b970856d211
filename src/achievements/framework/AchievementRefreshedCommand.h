#pragma once
// After a daily or weekly roll: every listener refreshes.
#include <string>
#include <vector>

#include "data/AchievementData.h"

namespace Pebblefen::Achievements {

class AchievementRefreshedCommand {
public:
    struct Signal {
        Data::AchievementRefresh Refresh = Data::AchievementRefresh::Daily;
    };
};

}  // namespace Pebblefen::Achievements
