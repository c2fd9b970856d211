#pragma once
// The shared part of the achievement event caches: the tracks of an event, gathered from the
// achievement set on first use and kept (the definitions never change while the game runs).
// The time-dependent lookups are the subclasses'.
#include <map>
#include <memory>
#include <string>

#include "achievements/framework/IAchievementEventCache.h"

namespace Pebblefen::Data {
struct AchievementSet;
}

namespace Pebblefen::Achievements {

class AbstractAchievementEventCache : public IAchievementEventCache {
public:
    const Data::AchievementList& GetEventAchievements(const std::string& eventId, bool isPremium) override;

protected:
    explicit AbstractAchievementEventCache(std::shared_ptr<Data::AchievementSet> achievementSet)
        : achievementSet_(std::move(achievementSet)) {}

    std::shared_ptr<Data::AchievementSet> achievementSet_;

private:
    std::map<std::string, Data::AchievementList> freeEventAchievementsCache_;
    std::map<std::string, Data::AchievementList> premiumEventAchievementsCache_;
};

}  // namespace Pebblefen::Achievements
