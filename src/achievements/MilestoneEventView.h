#pragma once
// The older milestone window of the season pass: an event tab of one row per milestone (a free
// and a premium cell), and a quest tab of the daily and weekly quests. The pass opens the window
// its definition names, which is not this one, so the game never shows it; its rules are kept
// here as the pass's own (rows, progress, scroll row, starting tab, quests).
//
// Template "MilestoneEventView": the window chrome, "Window/Tabs/EventTab" and
// "Window/Tabs/QuestTab" (Buttons), the event tab "Window/Event" ("Banner", "Description",
// "Progress" with "Fill", "Label" and "Level", "Timer", "BuyButton" with "Price", "InfoButton",
// "Scroll" (ScrollRect) with "Rows" the rows' parent, each a copy of "Templates/Rows/MilestoneEventRow" with "Level",
// "Frame", and cells "Free" and "Premium" ("Icon", "Amount", "ClaimButton", "Claimed", the premium
// one "Lock")), and the quest tab "Window/Quests" with two quest frames "Daily" and "Weekly".
//
// Its signals tell the pass that the window is shown, and that it was closed. The pass re-sends
// its data to the showing window when the achievements refresh.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "achievements/AchievementListItem.h"
#include "achievements/MilestoneEventSystem.h"
#include "data/AchievementData.h"
#include "data/DataTypes.h"
#include "data/RewardData.h"
#include "ui/DefaultWindowView.h"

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

}  // namespace Pebblefen::Achievements

namespace Pebblefen::Core {
class ILocalizedTextProvider;
}
namespace Pebblefen::Data {
class GameData;
}
namespace Pebblefen::Framework::Core {
class ITimeProvider;
}
namespace Pebblefen::Rewards {
class IInfoScreens;
class ITileClickHandler;
class RewardInfo;
}  // namespace Pebblefen::Rewards

namespace Pebblefen::Achievements {

class AchievementSetCache;
class AchievementTracker;
class IAchievementEventCache;

class MilestoneEventView : public Ui::DefaultWindowView {
public:
    static constexpr const char* RowTemplate = "Templates/Rows/MilestoneEventRow";
    static constexpr const char* InfoScreen = "TutorialScreen_Milestones";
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

    void Construct(std::shared_ptr<AchievementSetCache> set, std::shared_ptr<AchievementTracker> tracker,
                   Di::Optional<IAchievementEventCache> events, Di::Optional<Framework::Core::ITimeProvider> time,
                   Di::Optional<Data::GameData> gameData, Di::Optional<Core::ILocalizedTextProvider> texts,
                   Di::Optional<Rewards::IInfoScreens> infoScreens, Di::Optional<Rewards::RewardInfo> rewardInfo,
                   Di::Optional<Rewards::ITileClickHandler> tileClick, std::shared_ptr<Di::SignalBus> signals,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter, Di::Optional<Engine::Tweener> tweener);

    void Rebuild();
    void SelectTab(Tab tab);
    void CloseButton() override;
    void Update() override;
    // A cell's claim button: the claim command pays a reached cell once.
    void Claim(const std::string& achievementId);
    // A tap on a cell's picture: a board item's reward opens the item's information.
    void ShowReward(const Data::RewardData& reward);
    void BuyPremiumTrack();
    void ShowInfo();

    Tab CurrentTab() const { return tab_; }
    bool IsShowing() const { return showing_; }
    const std::optional<Layout>& CurrentLayout() const { return layout_; }

protected:
    void Initialize() override;
    void SetData(const std::any& data) override;

private:
    std::vector<TrackEntry> TrackOf(const std::string& name, bool premium);
    void DrawRows();
    void ShowTime();
    std::string Text(const std::string& key, const std::string& fallback) const;

    std::shared_ptr<AchievementSetCache> set_;
    std::shared_ptr<AchievementTracker> tracker_;
    Di::Optional<IAchievementEventCache> events_;
    Di::Optional<Framework::Core::ITimeProvider> time_;
    Di::Optional<Data::GameData> gameData_;
    Di::Optional<Core::ILocalizedTextProvider> texts_;
    Di::Optional<Rewards::IInfoScreens> infoScreens_;
    Di::Optional<Rewards::RewardInfo> rewardInfo_;
    Di::Optional<Rewards::ITileClickHandler> tileClick_;
    std::vector<TrackEntry> freeTrack_, premiumTrack_;
    bool redraw_ = false;
    float RowHeight = 170;
    std::optional<MilestoneEventSystem::MilestoneEventData> data_;
    std::optional<Layout> layout_;
    bool showing_ = false, vip_ = false;
    Tab tab_ = Tab::Event;
    std::vector<AchievementListItem> daily_, weekly_;
};

}  // namespace Pebblefen::Achievements
