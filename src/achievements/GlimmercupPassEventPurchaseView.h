#pragma once
// The season pass's purchase window: the VIP track and the deluxe track side by side, each with
// its price, its bonus rewards and a buy button that asks the purchase command for that track
// (the command refuses an owned track). A VIP owner sees the deluxe track at its upgrade price
// with the upgrade's bonus, a check mark on the VIP panel and no "VIP +" on the deluxe panel.
// Once the pass has ended, a player without VIP reads "Claim your {n} VIP rewards!" (n: the
// VIP milestones reached and not claimed) on both panels, and the end sign shows. A bought
// track, or the close button, closes it; closing runs the data's OnClose first, once per opening
// (a purchase that succeeds after the player closed the window runs it no second time).
//
// Template fields: "CloseButton", "BuyVipButton", "BuyDeluxeButton", "VipPrice", "DeluxePrice",
// "VipText", "DeluxeVipText" (texts), "VipCheck", "DeluxePlus", "EventEndSign" (objects), and
// the reward cell containers "VipRewards", "DeluxeRewards" (see PassRewardItems).
#include <any>
#include <memory>
#include <optional>
#include <string>

#include "achievements/MilestoneEventSystem.h"
#include "achievements/PurchasePremiumTrackCommand.h"
#include "platform/engine/Ref.h"
#include "ui/SignalView.h"

namespace Engine {
class Text;
}
namespace Pebblefen::Rewards {
class RewardInfo;
}

namespace Pebblefen::Achievements {

class AchievementTracker;

class GlimmercupPassEventPurchaseView : public Ui::SignalView {
public:
    // What the window shows for a pass, VIP owned or not, ended or not.
    struct Look {
        std::string VipPrice, DeluxePrice;
        std::optional<std::string> ClaimText;  // replaces both panels' texts
        bool VipPurchased = false, ShowDeluxeVip = true, ShowEndSign = false;
        const std::vector<Data::RewardData>* VipRewards = nullptr;
        const std::vector<Data::RewardData>* DeluxeRewards = nullptr;
    };
    static Look Compose(const MilestoneEventSystem::MilestoneEventData& data, bool hasVip, int vipRewardsReached);

    void Construct(std::shared_ptr<AchievementTracker> tracker, Di::Optional<Rewards::RewardInfo> rewardInfo,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   Di::Optional<Engine::Tweener> tweener);

    void Start() override;
    void OnEnable() override;
    void Refresh();
    void Buy(PurchasePremiumTrackCommand::TrackType track);
    void OnCloseClicked();

    Engine::Ref<Engine::GameObject> CloseButton, BuyVipButton, BuyDeluxeButton, VipCheck, DeluxePlus, EventEndSign,
        VipRewards, DeluxeRewards;
    Engine::Ref<Engine::Text> VipPrice, DeluxePrice, VipText, DeluxeVipText;

protected:
    void SetData(const std::any& data) override;

private:
    std::shared_ptr<AchievementTracker> tracker_;
    Di::Optional<Rewards::RewardInfo> rewardInfo_;
    std::optional<MilestoneEventSystem::MilestoneEventData> data_;
    // The panels' own texts, kept the first time the claim text replaces them.
    std::optional<std::string> vipText_, deluxeVipText_;
    bool closed_ = false;  // OnClose runs once per opening, however the window closes
};

}  // namespace Pebblefen::Achievements
