#pragma once
// What the profile's badges ask of the achievements, which sit above the social layer and bind
// it: the badge list (the non-premium achievements of the global context) with each one's status
// and progress, and the statistic raise that carries lifetime stats into an achievement.
#include <cstdint>
#include <string>
#include <vector>

#include "data/AchievementData.h"

namespace Pebblefen::Social {

struct BadgeAchievement {
    std::string Id;
    std::string StatId;
    std::string BadgeIcon;
    std::string Name;
    Data::AchievementStatus Status = Data::AchievementStatus::Locked;
    std::int64_t Progress = 0;
};

class IBadgeAchievements {
public:
    virtual ~IBadgeAchievements() = default;
    virtual std::vector<BadgeAchievement> BadgeList() = 0;
    virtual void RaiseStat(const std::string& statId, std::int64_t amount) = 0;
};

}  // namespace Pebblefen::Social
