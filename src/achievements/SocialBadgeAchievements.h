#pragma once
// The social profile's view of the achievements: the badge list with status and progress from
// the tracker, and stat raises through the state updater's signal.
#include <memory>

#include "platform/di/Deps.h"
#include "social/IBadgeAchievements.h"

namespace Di {
class SignalBus;
}

namespace Pebblefen::Achievements {

class AchievementSetCache;
class AchievementTracker;

class SocialBadgeAchievements final : public Social::IBadgeAchievements {
public:
    using Interfaces = Di::Interfaces<Social::IBadgeAchievements>;
    using Deps = Di::Deps<AchievementSetCache, AchievementTracker, Di::SignalBus>;
    SocialBadgeAchievements(std::shared_ptr<AchievementSetCache> set, std::shared_ptr<AchievementTracker> tracker,
                            std::shared_ptr<Di::SignalBus> signals);

    std::vector<Social::BadgeAchievement> BadgeList() override;
    void RaiseStat(const std::string& statId, std::int64_t amount) override;

private:
    std::shared_ptr<AchievementSetCache> set_;
    std::shared_ptr<AchievementTracker> tracker_;
    std::shared_ptr<Di::SignalBus> signals_;
};

}  // namespace Pebblefen::Achievements
