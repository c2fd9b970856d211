#pragma once
// The older milestone window of the season pass: an event tab of one row per milestone (a free
// and a premium cell), and a quest tab of the daily and weekly quests. The pass opens the window
// its definition names, which is not this one, so the game never shows it; its rules are kept
// here as the pass's own (rows, progress, scroll row, starting tab, quests).
//
// Its signals tell the pass that the window is shown, and that it was closed. The pass re-sends
// its data to the showing window when the achievements refresh.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "achievements/AchievementListItem.h"
#include "data/AchievementData.h"
#include "data/DataTypes.h"
#include "data/RewardData.h"

namespace Pebblefen::Achievements {

// One cell of a milestone row: the first reward of the track's achievement.
struct MilestoneEventListItem {
    std::string Id;
    std::string Level;
    std::string RewardSprite;
    Data::Float3 RewardSpriteScale{1, 1, 1};
    std::string RewardAmount;
    bool IsCompleted = false, IsClaimed = false;
    bool operator==(const MilestoneEventListItem&) const = default;
};

struct MilestoneEventView {
    struct ShowSignal {};
    struct HideSignal {};

    enum class Tab { Event, Quests };

    // One milestone row; the frame is shaded while the milestone before it is not reached.
    struct AchievementTrack {
        MilestoneEventListItem FreeAchievement, PremiumAchievement;
        std::string Level;
        bool IsLast = false;
        Data::Float4 FrameColour;
        bool operator==(const AchievementTrack&) const = default;
    };
    // One milestone of a track as the tracker holds it.
    struct TrackEntry {
        std::string Id;
        Data::AchievementStatus Status = Data::AchievementStatus::Locked;
        std::int64_t Current = 0, Target = 0;
        std::vector<Data::RewardData> Rewards;
        std::string RewardSprite;  // the first reward's sprite, empty while it loads
    };
    // What the event tab shows.
    struct Layout {
        std::vector<AchievementTrack> Rows;
        bool ShowProgress = false, ShowTimer = true;
        float Progress = 0;
        std::string ProgressText;
        int ProgressLevel = 0;
        std::string Description;  // empty: the definition's
        int ScrollRow = 0;
        float ScrollPosition = 1;
    };
    // A quest as the tracker holds it, with its parent's status when it has one.
    struct QuestEntry {
        const Data::AchievementDataBase* Achievement = nullptr;
        Data::AchievementStatus Status = Data::AchievementStatus::Locked;
        std::int64_t Current = 0, Target = 0;
        std::optional<Data::AchievementStatus> ParentStatus;
    };

    static constexpr const char* AllCompleteText = "Congratulations! You have completed all reward tiers!";
    static constexpr const char* ExpiredText = "The event has ended. Last chance to claim premium rewards!";

    // The event tab from the two tracks (the same length, else the error and nothing).
    static std::optional<Layout> Rebuild(const std::vector<TrackEntry>& free, const std::vector<TrackEntry>& premium,
                                         bool vip, bool expired, std::string& error);
    static MilestoneEventListItem Cell(const TrackEntry& entry, int level);
    // The list's vertical position (1 the top) that shows `row` of `count`.
    static float ScrollPosition(int row, int count);
    // The quest rows of one refresh kind, highest progress first.
    static std::vector<AchievementListItem> Quests(const std::vector<QuestEntry>& entries,
                                                   Data::AchievementRefresh refresh, const std::string& baseTrophy);
    static Tab StartingTab(bool firstOpen, bool expired, const Layout& layout, bool vip,
                           const std::vector<AchievementListItem>& daily,
                           const std::vector<AchievementListItem>& weekly);
};

}  // namespace Pebblefen::Achievements
