/*
 * Lists the rewards of a completion and passes them to the ledger when they are collected. SetData
 * copies the record into members; after that Collect and OnHide are the two ways out, and
 * whichever comes first takes the continuation, leaving the other none to start. Only Collect
 * reaches the ledger.
 */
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

void LevelCompleteView::Initialize() {
    // Tied to the view's lifetime because the listener captures `this`.
    if (auto* button = CollectButton.Get()) button->onClick.AddListener([this] { Collect(); }, Lifetime());
    Ui::SignalView::Initialize();
}

void LevelCompleteView::SetData(const std::any& data) {
    // The pointer form of any_cast gives null on another type instead of throwing, so a record is
    // accepted by value or by shared pointer. A null shared pointer counts as no record, and the
    // view keeps what it had.
    const Data* record = std::any_cast<Data>(&data);
    if (auto* shared = std::any_cast<std::shared_ptr<Data>>(&data)) record = shared->get();
    if (!record) {
        Engine::Log::Error("[LevelCompleteView] was given no LevelCompleteView::Data");
        return;
    }
    // Reset so a view that is given another record can be collected again.
    collecting_ = false;
    if (auto* title = Title.Get()) title->text = record->Title;
    rewards_ = record->Rewards;
    onComplete_ = record->Callback;
    rewardReason_ = record->Reason.empty() ? std::string("TaskReward") : record->Reason;
    claimKey_ = record->ClaimKey;
    SetViewClosedOnOverlayClick(false);

    std::vector<RewardRow> rows;
    for (const auto& reward : rewards_)
        rows.push_back({.Name = Info().GetRewardName(reward), .Amount = Info().GetRewardAmount(reward)});
    ShowRows(RewardList.Get(), RowTemplate, RowSpacing, rows, rewards_);
}

void LevelCompleteView::Collect() {
    if (collecting_) return;
    collecting_ = true;
    RewardSet set;
    set.Rewards = rewards_;
    set.Reason = rewardReason_;
    // The reward popup takes this one's place (left open, it would stay in front of it); the
    // continuation runs once that popup has closed, or at once when nothing is granted.
    auto callback = std::move(onComplete_);
    // A moved-from std::function has an unspecified value; clearing it ensures that a later OnHide
    // finds nothing to start.
    onComplete_ = nullptr;
    // Fetched before Close and captured in place of `this`, so the continuation does not depend on
    // the view, which may be gone by then. Outside a scene there is no scheduler and the
    // continuation is dropped.
    Async::Scheduler* scheduler = GetScene() ? &GetRuntime().Scheduler() : nullptr;
    auto finish = [callback, scheduler] {
        if (callback && scheduler) scheduler->Start(callback(), {}, "LevelCompleteView.Callback");
    };
    RewardLedger& ledger = Ledger();
    const std::string key = claimKey_;
    Close();
    if (!ledger.Grant(set, {key}, finish, {}, false)) finish();
}

void LevelCompleteView::OnHide() {
    Close();
    auto callback = std::move(onComplete_);
    onComplete_ = nullptr;
    if (callback && GetScene()) GetRuntime().Scheduler().Start(callback(), {}, "LevelCompleteView.Callback");
}

}  // namespace Pebblefen::Rewards
