#pragma once
// Achievements may have progressed. After an increment it names the statistic and every
// achievement on it; with neither it asks every listener to refresh after statuses changed.
#include <optional>
#include <string>
#include <vector>

namespace Pebblefen::Achievements {

struct RefreshAchievementsSignal {
    std::optional<std::string> StatId;
    std::vector<std::string> AchievementIds;

    bool IsRefreshAll() const { return (!StatId || StatId->empty()) && AchievementIds.empty(); }
};

}  // namespace Pebblefen::Achievements
