/*
 * Sells the two paid tracks of a pass and keeps the window in step with what the player owns.
 * SetData stores a copy of the pass data and calls Refresh, which reads ownership and milestone
 * states from the tracker, lets Compose decide what to show and writes that to the widgets. Buy
 * only fires a signal; its success callback leads to OnCloseClicked, the same way out as the close
 * button. closed_ guards that exit and is cleared by each SetData that gets valid data.
 */
#include "achievements/GlimmercupPassEventPurchaseView.h"

#include "achievements/PassRewardItems.h"
#include "achievements/framework/AchievementTracker.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rewards/ContentEndView.h"
#include "rewards/RewardInfo.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Achievements {

using View = GlimmercupPassEventPurchaseView;
using Object = Engine::Ref<Engine::GameObject> View::*;
using Label = Engine::Ref<Engine::Text> View::*;

PF_SIGNAL_VIEW(GlimmercupPassEventPurchaseView, "GlimmercupPassEventPurchaseView",
               .Field("CloseButton", static_cast<Object>(&View::CloseButton))
                   .Field("BuyVipButton", static_cast<Object>(&View::BuyVipButton))
                   .Field("BuyDeluxeButton", static_cast<Object>(&View::BuyDeluxeButton))
                   .Field("VipCheck", static_cast<Object>(&View::VipCheck))
                   .Field("DeluxePlus", static_cast<Object>(&View::DeluxePlus))
                   .Field("EventEndSign", static_cast<Object>(&View::EventEndSign))
                   .Field("VipRewards", static_cast<Object>(&View::VipRewards))
                   .Field("DeluxeRewards", static_cast<Object>(&View::DeluxeRewards))
                   .Field("VipPrice", static_cast<Label>(&View::VipPrice))
                   .Field("DeluxePrice", static_cast<Label>(&View::DeluxePrice))
                   .Field("VipText", static_cast<Label>(&View::VipText))
                   .Field("DeluxeVipText", static_cast<Label>(&View::DeluxeVipText)));

// Decides the window's content without touching a widget, from its arguments alone. The two reward
// lists in the result are pointers into data, so a Look must not outlive the data it was made
// from; Refresh passes data_ and uses the Look before it returns.
View::Look View::Compose(const MilestoneEventSystem::MilestoneEventData& data, bool hasVip, int vipRewardsReached) {
    const auto& pass = data.ActiveEventData;
    Look look;
    look.VipPrice = data.PremiumTrackPrice;
    look.DeluxePrice = hasVip ? data.DeluxeUpgradeTrackPrice : data.DeluxeTrackPrice;
    // ClaimText left unset means that the panels show their own texts. An ended pass, no VIP and a
    // count of 3 give "Claim your 3 VIP rewards!".
    if (data.IsExpired && !hasVip) look.ClaimText = "Claim your " + std::to_string(vipRewardsReached) + " VIP rewards!";
    look.VipPurchased = hasVip;
    look.ShowDeluxeVip = !hasVip;
    look.ShowEndSign = data.IsExpired;
    look.VipRewards = &pass.VipBonusRewards;
    look.DeluxeRewards = hasVip ? &pass.DeluxeUpgradeBonusRewards : &pass.DeluxeBonusRewards;
    return look;
}

void View::Construct(std::shared_ptr<AchievementTracker> tracker, Di::Optional<Rewards::RewardInfo> rewardInfo,
                     std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                     std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                     std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                     Di::Optional<Engine::Tweener> tweener) {
    tracker_ = std::move(tracker);
    rewardInfo_ = std::move(rewardInfo);
    Ui::SignalView::Construct(std::move(overlayView), std::move(viewDisplayManager), std::move(signals),
                              std::move(viewPresenter), std::move(tweener));
}

void View::Start() {
    Engine::Ref<View> self = SelfRef<View>();
    Rewards::ContentEndView::AddClickHandler(CloseButton.Get(), [self](Engine::PointerEventData&) {
        if (auto* view = self.Get()) view->OnCloseClicked();
    });
    // A missing object, or one without a Button component, is skipped, so a layout may leave a buy
    // button out.
    auto wire = [&](Engine::GameObject* object, PurchasePremiumTrackCommand::TrackType track) {
        auto* button = object ? object->GetComponent<Engine::Button>() : nullptr;
        if (!button) return;
        button->onClick.AddListener([self, track] {
            if (auto* view = self.Get()) view->Buy(track);
        });
    };
    wire(BuyVipButton.Get(), PurchasePremiumTrackCommand::TrackType::Vip);
    wire(BuyDeluxeButton.Get(), PurchasePremiumTrackCommand::TrackType::Deluxe);
}

void View::OnEnable() {
    // Ownership and milestone states may have changed while the window was disabled, so they are
    // read again. Before the first SetData there is nothing to show.
    if (data_) Refresh();
}

void View::SetData(const std::any& data) {
    const auto* given = std::any_cast<MilestoneEventSystem::MilestoneEventData>(&data);
    if (!given) {
        Engine::Log::Error("[GlimmercupPassEventPurchaseView] opened without the pass's data");
        return;
    }
    data_ = *given;
    // A window that is opened again must accept a close again: with the flag still set,
    // OnCloseClicked would return at once.
    closed_ = false;
    Refresh();
}

void View::Refresh() {
    if (!data_ || !tracker_) return;
    const auto& pass = data_->ActiveEventData;
    const bool vip = tracker_->HasPremiumEventTrack(pass.CachedName);
    int reached = 0;
    // Completed means reached but not yet claimed, so claimed milestones stay out of the count:
    // Claimed, Completed, Completed, Unlocked gives 2.
    for (const auto& [id, status] : tracker_->GetEventAchievements(pass.CachedName, true))
        if (status == Data::AchievementStatus::Completed) ++reached;
    const Look look = Compose(*data_, vip, reached);
    if (auto* t = VipPrice.Get()) t->text = look.VipPrice;
    if (auto* t = DeluxePrice.Get()) t->text = look.DeluxePrice;
    // Swaps a panel's text for the claim text and back. The layout's text is saved only while own
    // is empty, so a second Refresh with the claim text showing does not save that as the
    // original. If no swap ever happened, own is empty and the text is left alone.
    auto panelText = [&](Engine::Text* text, std::optional<std::string>& own) {
        if (!text) return;
        if (look.ClaimText) {
            if (!own) own = text->text;
            text->text = *look.ClaimText;
        } else if (own) {
            text->text = *own;
        }
    };
    panelText(VipText.Get(), vipText_);
    panelText(DeluxeVipText.Get(), deluxeVipText_);
    if (auto* o = VipCheck.Get()) o->SetActive(look.VipPurchased);
    // The object that owns the text is switched, not the text component alone.
    if (auto* o = DeluxeVipText.Get()) o->Owner()->SetActive(look.ShowDeluxeVip);
    if (auto* o = DeluxePlus.Get()) o->SetActive(look.ShowDeluxeVip);
    if (auto* o = EventEndSign.Get()) o->SetActive(look.ShowEndSign);
    PassRewardItems::Show(VipRewards.Get(), look.VipRewards, rewardInfo_.get());
    PassRewardItems::Show(DeluxeRewards.Get(), look.DeluxeRewards, rewardInfo_.get());
}

// Asks for the purchase and returns; the window stays open until OnSuccess is called. That
// callback can come late, so it holds a Ref and checks that the view still exists.
void View::Buy(PurchasePremiumTrackCommand::TrackType track) {
    if (!data_ || !Signals()) return;
    Engine::Ref<View> self = SelfRef<View>();
    PurchasePremiumTrackCommand::Signal buy;
    buy.Data = data_->ActiveEventData;
    buy.Track = track;
    buy.OnSuccess = [self] {
        if (auto* view = self.Get()) view->OnCloseClicked();
    };
    Signals()->Fire(buy);
}

void View::OnCloseClicked() {
    if (closed_) return;
    // Set before the callback runs, so a close made from inside it stops at the check above.
    // Without data there is no callback, and the window just closes.
    closed_ = true;
    auto onClose = data_ ? data_->OnClose : std::function<void()>();
    if (onClose) onClose();
    Close();
}

}  // namespace Pebblefen::Achievements
