#pragma once
// One row of the achievement list: an achievement outside the events with its progress, its
// badge (its own once reached, the base trophy before), its first reward and whether it can be
// claimed now (Completed) or was claimed (Claimed).
#include <cstdint>
#include <string>

namespace Pebblefen::Achievements {

struct AchievementListItem {
    std::string Id;
    std::string Title;
    std::string Desc;
    std::int64_t Current = 0;
    std::int64_t Max = 0;
    float Progress = 0;
    std::string BadgeSprite;
    std::string RewardSprite;
    int RewardAmount = 0;
    float Alpha = 1;
    bool IsCollectible = false;
    bool IsLocked = false;
    bool IsComplete = false;

    bool operator==(const AchievementListItem&) const = default;
};

}  // namespace Pebblefen::Achievements
