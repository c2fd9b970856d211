#pragma once
// What the commands ask of the tracker.
#include <string>
#include <vector>

namespace Pebblefen::Achievements {

class IAchievementTracker {
public:
    virtual ~IAchievementTracker() = default;
    virtual void Initialize() = 0;
    // Lets go of a Completed achievement (processor and snapshot); false, logged, otherwise.
    virtual bool ClaimAchievement(const std::string& id) = 0;
    virtual void BlockAchievement(const std::string& id) = 0;
    virtual void ProcessUnlockedAchievements(const std::vector<std::string>& ids) = 0;
};

}  // namespace Pebblefen::Achievements
