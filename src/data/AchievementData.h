#pragma once
// The achievement definitions: what one achievement measures, when it runs and what it pays. The
// set of them is authored in "AchievementSet" (LinkedDefinitions.h). The enumerations' numbers are
// stored in the player's achievement record, so they never change.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/RewardData.h"

namespace Pebblefen::Data {

enum class AchievementStatus : std::int32_t { Locked = 0, Unlocked = 1, Completed = 2, Claimed = 3, Blocked = 4 };
enum class AchievementRefresh : std::int32_t { Daily = 0, Weekly = 1, Never = 2 };
enum class AchievementCategory : std::int32_t { Engagement = 0, Retention = 1, Revenue = 2, Event = 3, Other = 100 };
enum class AchievementType : std::int32_t { CleanSlime = 0, HireWorker = 1, SpendCoins = 2, StatLong = 3 };
enum class AchievementEventType : std::int32_t {
    Milestone = 0,
    RewardTrack = 1,
    ProducerTile = 2,
    RewardTrackTile = 3,
    DailyChallenge = 4,
};

std::string ToString(AchievementStatus value);
std::string ToString(AchievementRefresh value);
std::string ToString(AchievementCategory value);
std::string ToString(AchievementType value);
std::string ToString(AchievementEventType value);
bool TryParse(std::string_view text, AchievementStatus& out);
bool TryParse(std::string_view text, AchievementRefresh& out);
bool TryParse(std::string_view text, AchievementCategory& out);
bool TryParse(std::string_view text, AchievementType& out);
bool TryParse(std::string_view text, AchievementEventType& out);
constexpr const char* EnumTypeName(AchievementStatus) { return "AchievementStatus"; }
constexpr const char* EnumTypeName(AchievementRefresh) { return "AchievementRefresh"; }
constexpr const char* EnumTypeName(AchievementCategory) { return "AchievementCategory"; }
constexpr const char* EnumTypeName(AchievementType) { return "AchievementType"; }
constexpr const char* EnumTypeName(AchievementEventType) { return "AchievementEventType"; }

// One achievement. `ContextIds` empty: it belongs to the global context (no event). A child
// (`ParentId`) counts on from where its parent's target ends, on the same statistic.
class AchievementDataBase {
public:
    virtual ~AchievementDataBase() = default;

    std::string AchievementId;
    std::vector<std::string> ContextIds;
    std::string Name;
    std::string Description;
    AchievementCategory Category = AchievementCategory::Engagement;
    std::string CategoryLabel;
    AchievementType Type = AchievementType::StatLong;
    AchievementRefresh Refresh = AchievementRefresh::Never;
    std::int32_t Rarity = 0;
    std::vector<std::string> Prerequisites;
    std::string DefaultUnlockDate;
    std::string ParentId;
    std::string StatId;
    std::int32_t UpdateInterval = -1;  // progress toast: -1 every change, 0 never, n every multiple of n
    std::string BadgeIcon;
    bool IsPremium = false;

    // What the achievement pays, for the rewarder to read; null when the kind pays nothing.
    virtual const std::vector<RewardData>* Reward() const = 0;

    bool InContext(std::string_view context) const;

protected:
    AchievementDataBase() = default;
    AchievementDataBase(const AchievementDataBase&) = default;
    AchievementDataBase& operator=(const AchievementDataBase&) = default;
};

template <class T>
class AchievementStatData : public AchievementDataBase {
public:
    T TargetAmount{};
    T DefaultValue{};  // where the statistic starts when this is the first achievement to read it
};

class AchievementStatDataLong : public AchievementStatData<std::int64_t> {
public:
    const std::vector<RewardData>* Reward() const override { return nullptr; }
};

// Carried for authored content; nothing measures it.
class AchievementStatDataFloat : public AchievementStatData<float> {
public:
    const std::vector<RewardData>* Reward() const override { return nullptr; }
};

// The game's achievement: a long statistic that pays `Rewards`.
class PebblefenAchievementLong final : public AchievementStatDataLong {
public:
    std::vector<RewardData> Rewards;
    const std::vector<RewardData>* Reward() const override { return &Rewards; }
};

using AchievementList = std::vector<std::shared_ptr<const AchievementDataBase>>;

}  // namespace Pebblefen::Data
