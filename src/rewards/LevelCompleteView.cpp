#include "rewards/LevelCompleteView.h"

#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rewards/RewardInfo.h"
#include "rewards/RewardLedger.h"
#include "rewards/RewardRows.h"
#include "rewards/RewardSet.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Rewards {

using View = LevelCompleteView;
PF_SIGNAL_VIEW(LevelCompleteView, "LevelCompleteView",
               .Field("Title", static_cast<Engine::Ref<Engine::Text> View::*>(&View::Title))
                   .Field("RewardList", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::RewardList))
                   .Field("CollectButton", static_cast<Engine::Ref<Engine::Button> View::*>(&View::CollectButton))
                   .Field("RowTemplate", static_cast<std::string View::*>(&View::RowTemplate))
                   .Field("RowSpacing", static_cast<float View::*>(&View::RowSpacing)));

void LevelCompleteView::Construct(std::shared_ptr<RewardLedger> ledger, std::shared_ptr<RewardInfo> rewardInfo,
                                  std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                                  std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                                  std::shared_ptr<Di::SignalBus> signals,
                                  std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                                  Di::Optional<Engine::Tweener> tweener) {
    ledger_ = std::move(ledger);
    rewardInfo_ = std::move(rewardInfo);
    Ui::SignalView::Construct(std::move(overlayView), std::move(viewDisplayManager), std::move(signals),
                              std::move(viewPresenter), std::move(tweener));
}

void LevelCompleteView::Initialize() {
    if (auto* button = CollectButton.Get()) button->onClick.AddListener([this] { Collect(); }, Lifetime());
    Ui::SignalView::Initialize();
}

void LevelCompleteView::SetData(const std::any& data) {
    const Data* record = std::any_cast<Data>(&data);
    if (auto* shared = std::any_cast<std::shared_ptr<Data>>(&data)) record = shared->get();
    if (!record) {
        Engine::Log::Error("[LevelCompleteView] was given no LevelCompleteView::Data");
        return;
    }
    collecting_ = false;
    if (auto* title = Title.Get()) title->text = record->Title;
    rewards_ = record->Rewards;
    onComplete_ = record->Callback;
    rewardReason_ = record->Reason.empty() ? std::string("TaskReward") : record->Reason;
    claimKey_ = record->ClaimKey;
    SetViewClosedOnOverlayClick(false);

    auto* list = RewardList.Get();
    if (!list) return;
    std::vector<RewardRow> rows;
    for (const auto& reward : rewards_)
        rows.push_back({.Name = rewardInfo_->GetRewardName(reward), .Amount = rewardInfo_->GetRewardAmount(reward)});
    const float offset = -RowSpacing * static_cast<float>(rows.empty() ? 0 : rows.size() - 1) / 2;
    auto made = RewardRows::Fill(*list, RowTemplate, rows, {RowSpacing, 0});
    for (std::size_t i = 0; i < made.size(); ++i) {
        if (auto* row = made[i].Get()) row->GetTransform().anchoredPosition.x += offset;
        Engine::Ref<Engine::GameObject> target = made[i];
        RewardRows::SetSprite(target,
                              rewardInfo_->GetRewardSpriteOrPlaceholder(
                                  rewards_[i], [target](const std::string& s) { RewardRows::SetSprite(target, s); }));
    }
}

void LevelCompleteView::Collect() {
    if (collecting_) return;
    collecting_ = true;
    RewardSet set;
    set.Rewards = rewards_;
    set.Reason = rewardReason_;
    Engine::Ref<LevelCompleteView> self = SelfRef<LevelCompleteView>();
    auto onClosed = [self] {
        if (auto* view = self.Get()) view->OnHide();
    };
    if (!ledger_->Grant(set, {claimKey_}, onClosed, {}, false)) OnHide();
}

void LevelCompleteView::OnHide() {
    Close();
    auto callback = std::move(onComplete_);
    onComplete_ = nullptr;
    if (callback && GetScene()) GetRuntime().Scheduler().Start(callback(), {}, "LevelCompleteView.Callback");
}

}  // namespace Pebblefen::Rewards
