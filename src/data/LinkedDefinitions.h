#pragma once
// Definition assets that the loader fetches for features that own their records. Each keeps its
// asset name and the record as written; the owning feature reads its members from `Source`.
// Members that the loading and lookups here need are typed.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/AchievementData.h"
#include "platform/base/Value.h"

namespace Pebblefen::Data {

struct DefinitionAsset {
    std::string CachedName;  // the asset's name, also its address
    Engine::Value Source;
};

struct TipJarData : DefinitionAsset {};
struct CardPackEventData : DefinitionAsset {};

// An achievement event definition. Its bonus event follows an instance the player completed:
// the bonus's instance with the same suffix runs in its place. `CachedName` is its id, the
// context of its achievements and the key of its entries in the achievement record.
struct EventDataBase : DefinitionAsset {
    AchievementEventType EventType = AchievementEventType::Milestone;
    std::string TabIcon, PointsIcon, TimerIcon, BannerImage, FreeTrackIcon, PremiumTrackIcon;
    std::string StartDate;  // ISO 8601, e.g. "2026-12-01T00:00:00Z"; a text without a zone is UTC
    std::string EndDate;    // exclusive
    std::string Title;
    std::string Subtitle;
    std::string Description;
    std::string VipBundleId, DeluxeBundleId, DeluxeUpgradeBundleId;
    std::string PremiumValueLabel;
    std::string StatId;                               // the statistic that carries the event's points
    std::string BonusEventConfigName;                 // the bonus event's address; empty for none
    const EventDataBase* BonusEventConfig = nullptr;  // the loaded bonus event, set by the loader
};

// Everything the achievements run on ("AchievementSet"): the achievements in authoring order, the
// addresses of the timed events (the loader brings each in as its selected variant) and how many
// statistics each daily and weekly roll unlocks per context. The lookups here scan the lists;
// the running game asks the achievements' memoized set cache instead.
struct AchievementSet {
    AchievementList Achievements;
    std::vector<std::string> Events;
    std::int32_t DailyRefreshLimit = 0;
    std::int32_t WeeklyRefreshLimit = 0;

    // The first achievement with that id, or null.
    const AchievementDataBase* GetAchievement(std::string_view id) const;
    bool Contains(std::string_view id) const;
    AchievementList ForStatId(std::string_view statId) const;
    // Those that list the context among their ContextIds (the empty text matches only those
    // that list it).
    AchievementList ForContextId(std::string_view contextId) const;
    AchievementList ForContextId(std::string_view contextId, bool isPremium) const;
    AchievementList ForContextId(std::string_view contextId, AchievementCategory category, bool isPremium) const;
};

}  // namespace Pebblefen::Data
