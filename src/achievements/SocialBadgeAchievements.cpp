/*
 * Translates between the achievement system and the social profile's interface. BadgeList joins
 * each definition from the set with the tracker's current status, afresh on every call and without
 * caching. RaiseStat goes the other way and only fires a signal, leaving the change itself to
 * whoever handles it.
 */
#include "achievements/SocialBadgeAchievements.h"

#include "achievements/framework/AchievementSetCache.h"
#include "achievements/framework/AchievementStateUpdater.h"
#include "achievements/framework/AchievementTracker.h"
#include "platform/di/SignalBus.h"

namespace Pebblefen::Achievements {

SocialBadgeAchievements::SocialBadgeAchievements(std::shared_ptr<AchievementSetCache> set,
                                                 std::shared_ptr<AchievementTracker> tracker,
                                                 std::shared_ptr<Di::SignalBus> signals)
    : set_(std::move(set)), tracker_(std::move(tracker)), signals_(std::move(signals)) {}

std::vector<Social::BadgeAchievement> SocialBadgeAchievements::BadgeList() {
    std::vector<Social::BadgeAchievement> out;
    for (const auto& achievement : set_->Achievements()) {
        // Null entries, premium achievements and those tied to any context id are left out, so the
        // list can be shorter than the set.
        if (!achievement || achievement->IsPremium || !achievement->ContextIds.empty()) continue;
        Social::BadgeAchievement badge;
        badge.Id = achievement->AchievementId;
        badge.StatId = achievement->StatId;
        badge.BadgeIcon = achievement->BadgeIcon;
        badge.Name = achievement->Name;
        // GetProgress needs somewhere to put the maximum, but the badge doesn't carry it.
        std::int64_t max = 0;
        badge.Status = tracker_->GetProgress(badge.Id, badge.Progress, max);
        out.push_back(std::move(badge));
    }
    return out;
}

void SocialBadgeAchievements::RaiseStat(const std::string& statId, std::int64_t amount) {
    AchievementStateUpdater::Signal::IncrementLongStat signal;
    signal.Id = statId;
    signal.Amount = amount;
    signals_->Fire(signal);
}

}  // namespace Pebblefen::Achievements
