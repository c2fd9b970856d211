#pragma once
// The season pass's window: one row per milestone, the highest level at the top, each with its
// free half and its VIP half (locked, and refused, without the VIP track), a header with the
// current level, its progress and the time left, and the unlock button while the deluxe track is
// not owned ("Unlock" or "Upgrade", opening the purchase window of the two tracks). It opens scrolled to the
// claimable row nearest to level 1 (else the running one). A tap on a reached half claims it
// through the pass's claims (once: the button goes while it pays) and the rows are built again.
//
// Template fields: "CloseButton", "ListContainer", "RowTemplate" (a PassMilestoneRowView, hidden),
// "Scroll" (the list's ScrollRect), "LevelText", "ProgressFill", "ProgressText", "TimerText",
// "UnlockButton" (its "Label" child reads Unlock or Upgrade), "VipHeader", "DeluxeHeader", and the
// deluxe row "DeluxeRow" (children "Bar/Fill", "Bar/Label", "ClaimButton", "Lock"): past the last
// milestone a deluxe owner claims a repeating reward per cycle of points there.
#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "achievements/MilestoneEventSystem.h"
#include "data/AchievementData.h"
#include "data/RewardData.h"
#include "platform/base/Clock.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "ui/binding/BindableList.h"
#include "ui/binding/BindableSignalView.h"

namespace Engine {
class Image;
class ScrollRect;
class Text;
}  // namespace Engine
namespace Pebblefen::Core {
class ILocalizedTextProvider;
}
namespace Pebblefen::Framework::Core {
class ITimeProvider;
}
namespace Pebblefen::Rewards {
class RewardInfo;
}

namespace Pebblefen::Achievements {

class AchievementSetCache;
class AchievementTracker;
class GlimmercupPassClaims;
class GlimmercupPassDeluxeRewardTracker;
class IAchievementEventCache;

class GlimmercupPassEventView : public Ui::BindableSignalView {
public:
    // One milestone row.
    struct RewardListItemData {
        std::vector<Data::RewardData> RegularRewards, VipRewards;
        int RewardLevel = 0;
        float Progress = 0;
        bool IsVip = false, IsActive = false, IsComplete = false, IsClaimed = false, IsVipClaimed = false;
        std::string AchievementId, VipAchievementId;
        bool operator==(const RewardListItemData&) const = default;
    };
    // What the milestones give the window: per milestone, in order.
    struct Milestone {
        std::string FreeId, VipId;
        Data::AchievementStatus FreeStatus = Data::AchievementStatus::Blocked;
        Data::AchievementStatus VipStatus = Data::AchievementStatus::Blocked;
        std::int64_t Current = 0, Target = 0;
        std::vector<Data::RewardData> FreeRewards, VipRewards;
    };
    struct Fill {
        std::vector<RewardListItemData> Rows;  // the highest level first
        int Level = 0;                         // the header's level
        float Progress = 0;
        std::string ProgressText;
        bool AllComplete = false;
        std::optional<int> ScrollTarget;  // the row index to centre
    };
    static Fill BuildRows(const std::vector<Milestone>& milestones, bool vip);
    // The pass's timer text: "0M 0S" once `end` has passed, else "2D 5H", or "5H 12M" under a day.
    static std::string TimeLeft(Engine::UtcTime now, Engine::UtcTime end);

    void Construct(std::shared_ptr<AchievementSetCache> set, std::shared_ptr<AchievementTracker> tracker,
                   Di::Optional<GlimmercupPassClaims> claims, Di::Optional<GlimmercupPassDeluxeRewardTracker> deluxe,
                   Di::Optional<IAchievementEventCache> events, Di::Optional<Framework::Core::ITimeProvider> time,
                   Di::Optional<Rewards::RewardInfo> rewardInfo, Di::Optional<Core::ILocalizedTextProvider> texts,
                   std::shared_ptr<Ui::BindingContext> ctx,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   Di::Optional<Engine::Tweener> tweener);

    void Start() override;
    void Update() override;
    void PopulateList();
    // A row half's claim button.
    void ClaimReward(const std::string& achievementId);
    // The deluxe row's claim button: one cycle through the reward popup.
    void ClaimDeluxeReward();
    void OnCloseClicked();
    // The purchase window of the pass's tracks, over this one.
    void ShowPurchaseView();

    const std::optional<MilestoneEventSystem::MilestoneEventData>& Data() const { return data_; }
    Ui::BindableList<RewardListItemData> Rows;

    Engine::Ref<Engine::GameObject> CloseButton, ListContainer, RowTemplate, UnlockButton, VipHeader, DeluxeHeader,
        DeluxeRow;
    Engine::Ref<Engine::ScrollRect> Scroll;
    Engine::Ref<Engine::Text> LevelText, ProgressText, TimerText;
    Engine::Ref<Engine::Image> ProgressFill;
    float RowHeight = 220;

protected:
    void SetData(const std::any& data) override;
    void SetupBindings() override;

private:
    void BindRow(Engine::GameObject& object, const RewardListItemData& item);
    void ShowTime();
    void ShowDeluxeRow(bool deluxe, bool allComplete);
    std::string Text(const std::string& key, const std::string& fallback) const;

    std::shared_ptr<AchievementSetCache> set_;
    std::shared_ptr<AchievementTracker> tracker_;
    Di::Optional<GlimmercupPassClaims> claims_;
    Di::Optional<GlimmercupPassDeluxeRewardTracker> deluxe_;
    Di::Optional<IAchievementEventCache> events_;
    Di::Optional<Framework::Core::ITimeProvider> time_;
    Di::Optional<Rewards::RewardInfo> rewardInfo_;
    Di::Optional<Core::ILocalizedTextProvider> texts_;
    std::optional<MilestoneEventSystem::MilestoneEventData> data_;
    bool scrollToTarget_ = false;
    int pendingScroll_ = -1;
    float sinceTimer_ = 0;
};

// One milestone row: "Level", "Bar/Fill", and two halves "Free" and "Vip", each with "Icon",
// "Amount", "ClaimButton" and "Claimed"; the VIP half has "Lock" too.
class PassMilestoneRowView : public Engine::Component {
public:
    void Awake() override;
    void Show(const GlimmercupPassEventView::RewardListItemData& item);

    Engine::Ref<Engine::Text> LevelText, FreeAmount, VipAmount;
    Engine::Ref<Engine::Image> ProgressFill, FreeIcon, VipIcon;
    Engine::Ref<Engine::GameObject> FreeClaim, FreeClaimed, VipClaim, VipClaimed, VipLock;
};

}  // namespace Pebblefen::Achievements
