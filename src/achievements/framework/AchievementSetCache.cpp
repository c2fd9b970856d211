/*
 * Indexes the achievement set by id at construction and fills one map per kind of list query as
 * the queries arrive. The first call with given arguments asks the set and stores the answer;
 * later calls return the stored list. Nothing is ever evicted or recomputed, so a change to the
 * set after a query does not show in that query's list.
 */
#include "achievements/framework/AchievementSetCache.h"

#include <stdexcept>

#include "data/LinkedDefinitions.h"

namespace Pebblefen::Achievements {

AchievementSetCache::AchievementSetCache(std::shared_ptr<Data::AchievementSet> achievementSet,
                                         std::shared_ptr<IAchievementEventCache> eventCache)
    : set_(std::move(achievementSet)), eventCache_(std::move(eventCache)) {
    if (!set_ || !eventCache_) throw std::invalid_argument("AchievementSetCache needs the set and the event cache");
    // The index holds plain pointers into the set, which set_ keeps alive; removing an achievement
    // from the set would leave its pointer dangling.
    for (const auto& a : set_->Achievements) achievementIdToDataMap_[a->AchievementId] = a.get();
}

const Data::AchievementDataBase* AchievementSetCache::GetAchievement(const std::string& id) const {
    auto it = achievementIdToDataMap_.find(id);
    return it == achievementIdToDataMap_.end() ? nullptr : it->second;
}

const Data::AchievementList& AchievementSetCache::ForStatId(const std::string& statId) {
    auto it = forStatIdCache_.find(statId);
    if (it != forStatIdCache_.end()) return it->second;
    // An empty result is stored too, so an unknown id costs only one search of the set. Both map
    // kinds used here keep references to their elements valid when others are inserted, so lists
    // handed out earlier survive later queries.
    return forStatIdCache_.emplace(statId, set_->ForStatId(statId)).first->second;
}

const Data::AchievementList& AchievementSetCache::ForContextId(const std::string& contextId) {
    auto it = forContextIdCache_.find(contextId);
    if (it != forContextIdCache_.end()) return it->second;
    return forContextIdCache_.emplace(contextId, set_->ForContextId(contextId)).first->second;
}

const Data::AchievementList& AchievementSetCache::ForContextId(const std::string& contextId, bool isPremium) {
    auto key = std::make_pair(contextId, isPremium);
    auto it = forContextIdWithPremiumFlagCache_.find(key);
    if (it != forContextIdWithPremiumFlagCache_.end()) return it->second;
    return forContextIdWithPremiumFlagCache_.emplace(key, set_->ForContextId(contextId, isPremium)).first->second;
}

const Data::AchievementList& AchievementSetCache::ForContextId(const std::string& contextId,
                                                               Data::AchievementCategory category, bool isPremium) {
    // The key must carry every argument that affects the result; leaving one out would hand one
    // query's list to another.
    auto key = std::make_tuple(contextId, category, isPremium);
    auto it = forContextIdWithCategoryAndPremiumFlagCache_.find(key);
    if (it != forContextIdWithCategoryAndPremiumFlagCache_.end()) return it->second;
    return forContextIdWithCategoryAndPremiumFlagCache_.emplace(key, set_->ForContextId(contextId, category, isPremium))
        .first->second;
}

const Data::AchievementList& AchievementSetCache::Achievements() const { return set_->Achievements; }
const std::vector<std::string>& AchievementSetCache::Events() const { return set_->Events; }
int AchievementSetCache::DailyRefreshLimit() const { return set_->DailyRefreshLimit; }
int AchievementSetCache::WeeklyRefreshLimit() const { return set_->WeeklyRefreshLimit; }

}  // namespace Pebblefen::Achievements
