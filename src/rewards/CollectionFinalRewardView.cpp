/*
 * Shows a completed collection's rewards and runs the claim. Initialize records the template's
 * look; SetData fills the title, picture and reward slots and wires the button; ClaimReward starts
 * the Claim coroutine. Claim hands the data, its key and the slots to PayCollectionRewards and
 * waits for the outcome before the popup hides. The data's OnClose callback, if set, is part of
 * that hiding, whether or not the payment went through.
 */
#include "rewards/CollectionFinalRewardView.h"

#include "core/ISendAnalyticsCommand.h"
#include "data/DataLoader.h"
#include "data/GameData.h"
#include "framework/core/Haptics.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/ICardPacks.h"
#include "rewards/PopupMotion.h"
#include "rewards/RewardInfo.h"
#include "rewards/RewardLanding.h"
#include "rewards/RewardLedger.h"
#include "rewards/RewardVfx.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Rewards {

using View = CollectionFinalRewardView;
using PopupMotion::SetShown;
// Title is inherited, so &View::Title has the base class's member pointer type; the cast turns it
// into the View type that the other fields have.
PF_SIGNAL_VIEW(CollectionFinalRewardView, "CollectionFinalRewardView",
               .Field("Title", static_cast<Engine::Ref<Engine::Text> View::*>(&View::Title))
                   .Field("ClaimButton", &View::ClaimButton)
                   .Field("Rewards", &View::Rewards)
                   .Field("RewardList", &View::RewardList)
                   .Field("CrystalBallImage", &View::CrystalBallImage));

void CollectionFinalRewardView::Construct(
    std::shared_ptr<RewardVfx> rewardVfx, std::shared_ptr<MultiRewardItemView::Pool> itemPool,
    std::shared_ptr<RewardInfo> rewardInfo, std::shared_ptr<Data::GameData> gameData,
    std::shared_ptr<RewardLanding> landing, std::shared_ptr<RewardLedger> ledger,
    std::shared_ptr<Framework::Core::Haptics> haptics, std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
    std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager, std::shared_ptr<Di::SignalBus> signals,
    std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter, std::shared_ptr<Engine::Tweener> tweener) {
    // tweener is copied here because it is needed again below, where its last use moves it.
    ConstructBase(std::move(rewardVfx), std::move(itemPool), std::move(rewardInfo), std::move(gameData),
                  std::move(landing), tweener, std::move(haptics));
    ledger_ = std::move(ledger);
    Ui::SignalView::Construct(std::move(overlayView), std::move(viewDisplayManager), std::move(signals),
                              std::move(viewPresenter), Di::Optional<Engine::Tweener>(std::move(tweener)));
}

// Must run before SetData overwrites the sprite and the alpha: the sprite is the fallback for data
// without a ShowcaseImage, and the alpha is what OnDisable puts back.
void CollectionFinalRewardView::Initialize() {
    if (auto* image = CrystalBallImage.Get()) authoredCrystalBall_ = image->sprite;
    if (auto* group = GetComponent<Engine::CanvasGroup>()) authoredAlpha_ = group->alpha;
    captured_ = true;
    Ui::SignalView::Initialize();
}

// Undoes the claim's fade to 0. Before Initialize, authoredAlpha_ is just its initial 1, and
// captured_ keeps that from overwriting the template's own alpha.
void CollectionFinalRewardView::OnDisable() {
    if (!captured_) return;
    if (auto* group = GetComponent<Engine::CanvasGroup>()) group->alpha = authoredAlpha_;
}

void CollectionFinalRewardView::SetData(const std::any& data) {
    std::shared_ptr<CollectionRewardsData> given;
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so a wrong
    // type and a null shared_ptr both end in the branch below.
    if (auto* p = std::any_cast<std::shared_ptr<CollectionRewardsData>>(&data)) given = *p;
    if (!given) {
        // With viewData_ empty, a later ClaimReward returns at once instead of paying the previous
        // collection.
        viewData_.reset();
        Engine::Log::Error("CollectionFinalRewardView expects CollectionRewardsData");
        Hide();
        return;
    }
    viewData_ = given;
    SetPriority(100);
    SetViewClosedOnOverlayClick(false);
    Engine::Log::Info("[CollectionComplete] CollectionFinalRewardView showing '" + given->Title + "' with " +
                      std::to_string(given->Rewards.size()) +
                      " rewards (active=" + (Owner() && Owner()->ActiveInHierarchy() ? "true" : "false") + ")");
    if (auto* group = GetComponent<Engine::CanvasGroup>()) group->alpha = 1;
    if (auto* title = Title.Get()) {
        title->text = given->Title;
        PopupMotion::SetShown(title, true);
    }
    if (auto* image = CrystalBallImage.Get())
        image->sprite = given->ShowcaseImage.empty() ? authoredCrystalBall_ : given->ShowcaseImage;
    SetRewards();
    if (auto* button = ClaimButton.Get()) {
        PopupMotion::SetShown(button, true);
        // Without the removal, a second SetData would add a second listener and one click would
        // call ClaimReward twice.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([this] { ClaimReward(); }, Lifetime());
    }
}

void CollectionFinalRewardView::SetRewards() {
    // Cleared before the early return, so Claim can't be handed slots that belong to earlier data.
    rewardItems_.clear();
    auto* list = RewardList.Get();
    if (!list || !viewData_ || viewData_->Rewards.empty()) return;
    const auto& rewards = viewData_->Rewards;
    std::size_t slots = 0;
    rewardItems_ = ShowCollectionRewards(*this, *list, rewards, &slots);
    // With 5 rewards and 3 slots this logs the shortfall; Claim still passes the whole data, not
    // just the slotted rewards, to PayCollectionRewards.
    if (slots < rewards.size())
        Engine::Log::Info("[CollectionFinalRewardView] " + std::to_string(rewards.size()) + " rewards and " +
                          std::to_string(slots) + " slots: the rest are granted without a slot");
}

void CollectionFinalRewardView::ClaimReward() {
    if (!viewData_) return;
    // Hidden before the coroutine starts, so a second click can't begin another Claim while the
    // first is waiting.
    PopupMotion::SetShown(ClaimButton.Get(), false);
    Scheduler().Start(Claim(viewData_), Lifetime(), "CollectionFinalRewardView.Claim");
}

// Takes the shared pointer by value, so the coroutine keeps its data alive across the waits even
// if SetData replaces viewData_ meanwhile.
Async::Task<void> CollectionFinalRewardView::Claim(std::shared_ptr<CollectionRewardsData> data) {
    const auto key = CollectionClaimKey(*data);
    if (!co_await PayCollectionRewards(*this, *ledger_, data, key, Reason, rewardItems_)) {
        Engine::Log::Error("[CollectionFinalRewardView] no ledger row for " + data->CollectionId + "; nothing granted");
    } else {
        // The exit: the popup fades while the outro runs.
        if (auto* group = GetComponent<Engine::CanvasGroup>())
            PopupMotion::Fade(Tweens(), *group, 0, OutroAnimationSeconds);
        // The fade isn't awaited, so this wait of the same length holds the hiding back until the
        // fade has had its time.
        co_await Scheduler().Delay(OutroAnimationSeconds);
    }
    // Both branches get here, so the popup also closes when nothing was granted. The lambda holds
    // its own copy of data because it may run after the coroutine has ended.
    FadeOverlayAndHide([data] {
        if (data->OnClose) data->OnClose();
    });
}

}  // namespace Pebblefen::Rewards
