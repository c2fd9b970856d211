#include "achievements/MilestoneEventView.h"

#include <algorithm>

#include "achievements/AchievementListView.h"

namespace Pebblefen::Achievements {

using Data::AchievementStatus;

namespace {

bool Reached(AchievementStatus s) { return s == AchievementStatus::Completed || s == AchievementStatus::Claimed; }

}  // namespace

MilestoneEventListItem MilestoneEventView::Cell(const TrackEntry& entry, int level) {
    MilestoneEventListItem cell;
    cell.Id = entry.Id;
    cell.Level = std::to_string(level);
    cell.RewardSprite = entry.RewardSprite;
    cell.IsCompleted = entry.Status == AchievementStatus::Completed;
    cell.IsClaimed = entry.Status == AchievementStatus::Claimed;
    if (entry.Rewards.empty()) return cell;
    const auto& reward = entry.Rewards.front();
    if (reward.IsTile() || reward.Type == Data::RewardType::Decoration) cell.RewardSpriteScale = {1.25f, 1.25f, 1.25f};
    if (reward.IsTile())
        cell.RewardAmount = reward.Quantity != 1 ? "x" + std::to_string(reward.Quantity) : std::string();
    else if (reward.Type != Data::RewardType::Decoration)
        cell.RewardAmount = reward.Value;
    return cell;
}

float MilestoneEventView::ScrollPosition(int row, int count) {
    if (row <= 2) return 1;
    if (row <= count - 3) return 0.95f - static_cast<float>(row - 2) / static_cast<float>(count - 3);
    return 0;
}

std::optional<MilestoneEventView::Layout> MilestoneEventView::Rebuild(const std::vector<TrackEntry>& free,
                                                                      const std::vector<TrackEntry>& premium, bool vip,
                                                                      bool expired, std::string& error) {
    if (free.size() != premium.size()) {
        error = "Length of free track (" + std::to_string(free.size()) + ") not equal to length of premium track (" +
                std::to_string(premium.size()) + ")";
        return std::nullopt;
    }
    Layout layout;
    const int count = static_cast<int>(free.size());
    for (int i = 0; i < count; ++i) {
        const auto& f = free[static_cast<std::size_t>(i)];
        AchievementTrack row;
        row.Level = std::to_string(i + 1);
        row.IsLast = i == count - 1;
        const bool previousReached = i == 0 || Reached(free[static_cast<std::size_t>(i - 1)].Status);
        row.FrameColour = previousReached ? Data::Float4{0, 0, 0, 0} : Data::Float4{0, 0, 0, 0.25f};
        row.FreeAchievement = Cell(f, i + 1);
        row.PremiumAchievement = Cell(premium[static_cast<std::size_t>(i)], i + 1);
        if (f.Status == AchievementStatus::Unlocked && previousReached && !layout.ShowProgress) {
            const std::int64_t p = i == 0 ? 0 : free[static_cast<std::size_t>(i - 1)].Target;
            const std::int64_t span = f.Target - p,
                               done = std::clamp<std::int64_t>(f.Current - p, 0, std::max<std::int64_t>(span, 0));
            layout.ShowProgress = true;
            layout.Progress = span > 0 ? static_cast<float>(done) / static_cast<float>(span) : 0.0f;
            layout.ProgressText = std::to_string(done) + " / " + std::to_string(span);
            layout.ProgressLevel = i + 1;
        }
        layout.Rows.push_back(std::move(row));
    }
    if (count > 0 && Reached(free.back().Status)) {
        layout.ShowProgress = false;
        layout.Description = AllCompleteText;
    }
    if (expired) {
        layout.ShowProgress = false;
        layout.ShowTimer = false;
        layout.Description = ExpiredText;
    }
    // The first claimable milestone, else the last reached one, else the first.
    std::optional<int> scroll;
    for (int i = 0; i < count && !scroll; ++i) {
        const auto& row = layout.Rows[static_cast<std::size_t>(i)];
        if (row.FreeAchievement.IsCompleted || (vip && row.PremiumAchievement.IsCompleted)) scroll = i;
    }
    for (int i = count - 1; i >= 0 && !scroll; --i)
        if (Reached(free[static_cast<std::size_t>(i)].Status)) scroll = i;
    layout.ScrollRow = scroll.value_or(0);
    layout.ScrollPosition = ScrollPosition(layout.ScrollRow, count);
    return layout;
}

std::vector<AchievementListItem> MilestoneEventView::Quests(const std::vector<QuestEntry>& entries,
                                                            Data::AchievementRefresh refresh,
                                                            const std::string& baseTrophy) {
    std::vector<AchievementListItem> rows;
    for (const auto& entry : entries) {
        const auto* a = entry.Achievement;
        if (!a || a->Refresh != refresh || a->Category == Data::AchievementCategory::Event) continue;
        if (entry.Status == AchievementStatus::Blocked || entry.Status == AchievementStatus::Locked) continue;
        // A chain shows one link: a reached child waits for its reached parent's claim, a
        // running child for its parent.
        const auto parent = entry.ParentStatus;
        if (entry.Status == AchievementStatus::Completed && parent == AchievementStatus::Completed) continue;
        if (entry.Status == AchievementStatus::Unlocked &&
            (parent == AchievementStatus::Unlocked || parent == AchievementStatus::Completed))
            continue;
        rows.push_back(AchievementListView::MakeItem(*a, std::min(entry.Current, entry.Target), entry.Target,
                                                     entry.Status, baseTrophy));
    }
    std::stable_sort(rows.begin(), rows.end(), [](const AchievementListItem& x, const AchievementListItem& y) {
        return x.Progress > y.Progress;
    });
    return rows;
}

MilestoneEventView::Tab MilestoneEventView::StartingTab(bool firstOpen, bool expired, const Layout& layout, bool vip,
                                                        const std::vector<AchievementListItem>& daily,
                                                        const std::vector<AchievementListItem>& weekly) {
    if (firstOpen || expired) return Tab::Event;
    const bool cellReady = std::any_of(layout.Rows.begin(), layout.Rows.end(), [vip](const AchievementTrack& row) {
        return row.FreeAchievement.IsCompleted || (vip && row.PremiumAchievement.IsCompleted);
    });
    const auto collectible = [](const AchievementListItem& q) { return q.IsCollectible; };
    const bool questReady =
        std::any_of(daily.begin(), daily.end(), collectible) || std::any_of(weekly.begin(), weekly.end(), collectible);
    return cellReady && !questReady ? Tab::Event : Tab::Quests;
}

}  // namespace Pebblefen::Achievements
