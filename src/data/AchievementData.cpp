/*
 * Turns the achievement enumerations into text and back, searches an achievement set, and builds
 * definitions from authored nodes. One name table per enumeration serves both directions, so
 * ToString and TryParse cannot drift apart. The searches walk the set's list in order and skip
 * null entries. Reading starts from the node's kind, which picks the class to make; the fields
 * common to both kinds are filled first, then those of the class itself.
 */
#include "data/AchievementData.h"

#include <algorithm>

#include "data/DefinitionReader.h"
#include "data/DefinitionReaders.h"
#include "data/EnumText.h"
#include "data/LinkedDefinitions.h"

namespace Pebblefen::Data {
namespace {
// These spellings are also what TryParse is given to match against, so changing one changes which
// text is accepted.
constexpr EnumName<AchievementStatus> kStatusNames[] = {
    {AchievementStatus::Locked, "Locked"},       {AchievementStatus::Unlocked, "Unlocked"},
    {AchievementStatus::Completed, "Completed"}, {AchievementStatus::Claimed, "Claimed"},
    {AchievementStatus::Blocked, "Blocked"},
};
constexpr EnumName<AchievementRefresh> kRefreshNames[] = {
    {AchievementRefresh::Daily, "Daily"},
    {AchievementRefresh::Weekly, "Weekly"},
    {AchievementRefresh::Never, "Never"},
};
// Each row carries its own value, so the jump from Event at 3 to Other at 100 needs no rows in
// between.
constexpr EnumName<AchievementCategory> kCategoryNames[] = {
    {AchievementCategory::Engagement, "Engagement"}, {AchievementCategory::Retention, "Retention"},
    {AchievementCategory::Revenue, "Revenue"},       {AchievementCategory::Event, "Event"},
    {AchievementCategory::Other, "Other"},
};
constexpr EnumName<AchievementType> kTypeNames[] = {
    {AchievementType::CleanSlime, "CleanSlime"},
    {AchievementType::HireWorker, "HireWorker"},
    {AchievementType::SpendCoins, "SpendCoins"},
    {AchievementType::StatLong, "StatLong"},
};
constexpr EnumName<AchievementEventType> kEventTypeNames[] = {
    {AchievementEventType::Milestone, "Milestone"},
    {AchievementEventType::RewardTrack, "RewardTrack"},
    {AchievementEventType::ProducerTile, "ProducerTile"},
    {AchievementEventType::RewardTrackTile, "RewardTrackTile"},
    {AchievementEventType::DailyChallenge, "DailyChallenge"},
};

// Collects the achievements that satisfy pred, in the set's order. Null entries are dropped before
// pred runs, so it can take a reference. The result shares ownership of its entries, so they stay
// valid even if the set goes away first.
template <class Pred>
AchievementList Select(const AchievementList& all, Pred pred) {
    AchievementList out;
    for (const auto& a : all)
        if (a && pred(*a)) out.push_back(a);
    return out;
}
}  // namespace

std::string ToString(AchievementStatus v) { return EnumToText<AchievementStatus>(kStatusNames, v); }
std::string ToString(AchievementRefresh v) { return EnumToText<AchievementRefresh>(kRefreshNames, v); }
std::string ToString(AchievementCategory v) { return EnumToText<AchievementCategory>(kCategoryNames, v); }
std::string ToString(AchievementType v) { return EnumToText<AchievementType>(kTypeNames, v); }
std::string ToString(AchievementEventType v) { return EnumToText<AchievementEventType>(kEventTypeNames, v); }
bool TryParse(std::string_view t, AchievementStatus& o) { return EnumFromText<AchievementStatus>(kStatusNames, t, o); }
bool TryParse(std::string_view t, AchievementRefresh& o) {
    return EnumFromText<AchievementRefresh>(kRefreshNames, t, o);
}
bool TryParse(std::string_view t, AchievementCategory& o) {
    return EnumFromText<AchievementCategory>(kCategoryNames, t, o);
}
bool TryParse(std::string_view t, AchievementType& o) { return EnumFromText<AchievementType>(kTypeNames, t, o); }
bool TryParse(std::string_view t, AchievementEventType& o) {
    return EnumFromText<AchievementEventType>(kEventTypeNames, t, o);
}

// An achievement without ContextIds matches no context, so the ForContextId searches leave the
// global ones out.
bool AchievementDataBase::InContext(std::string_view context) const {
    return std::find(ContextIds.begin(), ContextIds.end(), context) != ContextIds.end();
}

// With a duplicated id the first entry wins. The pointer given back owns nothing and is good only
// while something, normally the set, still holds the achievement.
const AchievementDataBase* AchievementSet::GetAchievement(std::string_view id) const {
    for (const auto& a : Achievements)
        if (a && a->AchievementId == id) return a.get();
    return nullptr;
}

bool AchievementSet::Contains(std::string_view id) const { return GetAchievement(id) != nullptr; }

// A child counts on the same statistic as its parent, so one id can bring back a whole chain of
// achievements.
AchievementList AchievementSet::ForStatId(std::string_view statId) const {
    return Select(Achievements, [&](const AchievementDataBase& a) { return a.StatId == statId; });
}

AchievementList AchievementSet::ForContextId(std::string_view contextId) const {
    return Select(Achievements, [&](const AchievementDataBase& a) { return a.InContext(contextId); });
}

// isPremium is an exact match and not a wish to include premium ones as well: false gives only the
// achievements that are not premium, true only those that are. For both, use the search without
// the flag.
AchievementList AchievementSet::ForContextId(std::string_view contextId, bool isPremium) const {
    return Select(Achievements,
                  [&](const AchievementDataBase& a) { return a.InContext(contextId) && a.IsPremium == isPremium; });
}

AchievementList AchievementSet::ForContextId(std::string_view contextId, AchievementCategory category,
                                             bool isPremium) const {
    return Select(Achievements, [&](const AchievementDataBase& a) {
        return a.InContext(contextId) && a.Category == category && a.IsPremium == isPremium;
    });
}

namespace {
// Fills the fields that both kinds share; a field added to AchievementDataBase has to be added
// here to be read for either. The quoted names are the authored keys, so they must stay in step
// with the content even if a member is renamed. The id is the one field read as required, since
// GetAchievement finds an entry by it.
void ReadBase(RecordReader& r, AchievementDataBase& out) {
    r.Required("AchievementId", out.AchievementId);
    r.Field("ContextIds", out.ContextIds);
    r.Field("Name", out.Name);
    r.Field("Description", out.Description);
    r.Field("Category", out.Category);
    r.Field("CategoryLabel", out.CategoryLabel);
    r.Field("Type", out.Type);
    r.Field("Refresh", out.Refresh);
    r.Field("Rarity", out.Rarity);
    r.Field("Prerequisites", out.Prerequisites);
    r.Field("DefaultUnlockDate", out.DefaultUnlockDate);
    r.Field("ParentId", out.ParentId);
    r.Field("StatId", out.StatId);
    r.Field("UpdateInterval", out.UpdateInterval);
    r.Field("BadgeIcon", out.BadgeIcon);
    r.Field("IsPremium", out.IsPremium);
}
}  // namespace

// One entry of the set's list. `Kind` names the definition class; the game authors
// PebblefenAchievementLong, the default.
std::shared_ptr<const AchievementDataBase> ReadAchievement(const Engine::Value& node, LoadContext& context) {
    // Taken from the node directly, because the reader below is itself constructed with the kind.
    const std::string kind = node.GetString("Kind", "PebblefenAchievementLong");
    RecordReader r(node, context, kind);
    r.Carried("Kind");
    if (kind == "PebblefenAchievementLong") {
        // Filled through a pointer that may write, then returned as a pointer to const, so callers
        // get a definition they can only read.
        auto a = std::make_shared<PebblefenAchievementLong>();
        ReadBase(r, *a);
        r.Field("TargetAmount", a->TargetAmount);
        r.Field("DefaultValue", a->DefaultValue);
        r.Field("Rewards", a->Rewards);
        return a;
    }
    // This kind has no Rewards member and its Reward() gives null, so no rewards are read for it.
    if (kind == "AchievementStatDataFloat") {
        auto a = std::make_shared<AchievementStatDataFloat>();
        ReadBase(r, *a);
        r.Field("TargetAmount", a->TargetAmount);
        r.Field("DefaultValue", a->DefaultValue);
        return a;
    }
    // Nothing is returned after this call, so Fail must leave by throwing. A new kind needs its
    // own branch above; the comparison is by exact spelling, so a kind that differs only in case
    // ends up here too.
    r.Fail("Kind", "unknown achievement kind '" + kind + "'");
}

}  // namespace Pebblefen::Data
