/*
 * Collects an event's free or premium achievements with one scan of the set and answers later
 * calls from one of two maps.
 */
#include "achievements/framework/AbstractAchievementEventCache.h"

#include "data/LinkedDefinitions.h"

namespace Pebblefen::Achievements {

const Data::AchievementList& AbstractAchievementEventCache::GetEventAchievements(const std::string& eventId,
                                                                                 bool isPremium) {
    auto& cache = isPremium ? premiumEventAchievementsCache_ : freeEventAchievementsCache_;
    auto it = cache.find(eventId);
    if (it != cache.end()) return it->second;
    Data::AchievementList track;
    if (achievementSet_)
        for (const auto& a : achievementSet_->Achievements)
            if (a->InContext(eventId) && a->IsPremium == isPremium) track.push_back(a);
    // Empty tracks are stored too, so they are not searched again. Map nodes stay in place, so
    // references returned earlier survive new entries.
    return cache.emplace(eventId, std::move(track)).first->second;
}

}  // namespace Pebblefen::Achievements
