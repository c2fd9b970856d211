#pragma once
// Every lookup over the achievement set, memoized per argument: the statistic updater asks for
// the achievements of a statistic on every increment, the views ask for tracks on every refresh.
// The lists handed out are the memoized lists themselves (read them; copy to change or keep).
// Questions about running events go on to the achievement event cache unchanged.
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

#include "achievements/framework/IAchievementEventCache.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Data {
struct AchievementSet;
}

namespace Pebblefen::Achievements {

class AchievementSetCache {
public:
    using Deps = Di::Deps<Data::AchievementSet, IAchievementEventCache>;

    AchievementSetCache(std::shared_ptr<Data::AchievementSet> achievementSet,
                        std::shared_ptr<IAchievementEventCache> eventCache);

    // A later duplicate id wins here (the set's own lookup keeps the first).
    const Data::AchievementDataBase* GetAchievement(const std::string& id) const;
    bool Contains(const std::string& id) const { return GetAchievement(id) != nullptr; }

    const Data::AchievementList& ForStatId(const std::string& statId);
    const Data::AchievementList& ForContextId(const std::string& contextId);
    const Data::AchievementList& ForContextId(const std::string& contextId, bool isPremium);
    const Data::AchievementList& ForContextId(const std::string& contextId, Data::AchievementCategory category,
                                              bool isPremium);

    const Data::AchievementList& Achievements() const;
    const std::vector<std::string>& Events() const;
    int DailyRefreshLimit() const;
    int WeeklyRefreshLimit() const;

    bool TryGetActiveEvent(Engine::UtcTime time, Data::AchievementEventType eventType,
                           const Data::EventDataBase*& activeEvent) {
        return eventCache_->TryGetActiveEvent(time, eventType, activeEvent);
    }
    bool TryGetActiveEvents(Engine::UtcTime time, EventList& activeEvents) {
        return eventCache_->TryGetActiveEvents(time, activeEvents);
    }
    const Data::AchievementList& GetEventAchievements(const std::string& eventId, bool isPremium) {
        return eventCache_->GetEventAchievements(eventId, isPremium);
    }
    bool TryGetActiveInstanceId(Engine::UtcTime time, Data::AchievementEventType eventType, std::string& id) {
        return eventCache_->TryGetActiveInstanceId(time, eventType, id);
    }
    Engine::UtcTime GetContextEndDate(const std::string& context) { return eventCache_->GetContextEndDate(context); }

private:
    std::shared_ptr<Data::AchievementSet> set_;
    std::shared_ptr<IAchievementEventCache> eventCache_;
    std::unordered_map<std::string, const Data::AchievementDataBase*> achievementIdToDataMap_;
    std::unordered_map<std::string, Data::AchievementList> forStatIdCache_;
    std::unordered_map<std::string, Data::AchievementList> forContextIdCache_;
    std::map<std::pair<std::string, bool>, Data::AchievementList> forContextIdWithPremiumFlagCache_;
    std::map<std::tuple<std::string, Data::AchievementCategory, bool>, Data::AchievementList>
        forContextIdWithCategoryAndPremiumFlagCache_;
};

}  // namespace Pebblefen::Achievements
