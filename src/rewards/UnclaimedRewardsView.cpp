/*
 * Lists rewards that were left uncollected and hands them to the ledger when claimed. SetData
 * stores a copy of the data and Rebuild draws labels and rows from it. data_ also marks the claim
 * as open: Claim empties it first, so the rewards leave this view at most once per SetData.
 */
#include "rewards/UnclaimedRewardsView.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rewards/MultiRewardView.h"
#include "rewards/RewardClaimKeys.h"
#include "rewards/RewardInfo.h"
#include "rewards/RewardLedger.h"
#include "rewards/RewardRows.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Rewards {

using View = UnclaimedRewardsView;
PF_SIGNAL_VIEW(UnclaimedRewardsView, "UnclaimedRewardsView",
               .Field("TitleLabel", static_cast<Engine::Ref<Engine::Text> View::*>(&View::TitleLabel))
                   .Field("DescriptionLabel", static_cast<Engine::Ref<Engine::Text> View::*>(&View::DescriptionLabel))
                   .Field("RewardList", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::RewardList))
                   .Field("ClaimButton", static_cast<Engine::Ref<Engine::Button> View::*>(&View::ClaimButton))
                   .Field("RowTemplate", static_cast<std::string View::*>(&View::RowTemplate))
                   .Field("RowSpacing", static_cast<float View::*>(&View::RowSpacing)));

void UnclaimedRewardsView::Initialize() {
    if (auto* button = ClaimButton.Get()) button->onClick.AddListener([this] { Claim(); }, Lifetime());
    Ui::SignalView::Initialize();
}

// For a currency, Value is the amount, so "500" is shown as it is; for an item, Value is its name,
// so the quantity is shown instead, 3 as "x3". Decorations are tested first, which keeps their
// Value out of the row.
std::string UnclaimedRewardsView::GetRewardString(const Data::RewardData& reward) {
    if (reward.Type == Data::RewardType::Decoration) return {};
    if (!reward.IsTile()) return reward.Value;
    return reward.Quantity == 1 ? std::string() : "x" + std::to_string(reward.Quantity);
}

void UnclaimedRewardsView::SetData(const std::any& data) {
    SetViewClosedOnOverlayClick(false);
    const auto* given = std::any_cast<UnclaimedRewardsData>(&data);
    // Data of another type clears what an earlier showing left, so Rebuild empties the labels and
    // the list, and Claim merely closes.
    if (given)
        data_ = *given;
    else
        data_.reset();
    Rebuild();
}

void UnclaimedRewardsView::Rebuild() {
    Entries.clear();
    if (auto* label = TitleLabel.Get()) label->text = data_ ? data_->Title : std::string();
    if (auto* label = DescriptionLabel.Get()) label->text = data_ ? data_->Description : std::string();
    // A named empty list, so that the reference below has something to bind to until ShowRows is
    // done.
    const std::vector<Data::RewardData> none;
    const auto& rewards = data_ ? data_->UnclaimedRewards : none;
    std::vector<RewardRow> rows;
    // Entries and rows are filled in the order of the rewards, so one index means the same reward
    // in all three.
    for (const auto& reward : rewards) {
        Entries.push_back({reward, GetRewardString(reward)});
        rows.push_back({.Amount = Entries.back().Amount});
    }
    ShowRows(RewardList.Get(), RowTemplate, RowSpacing, rows, rewards);
}

void UnclaimedRewardsView::Claim() {
    if (!data_) {
        Close();
        return;
    }
    // The copy keeps the rewards and the callback alive after data_ is emptied. Emptying it before
    // the grant means another press finds nothing left to claim.
    const UnclaimedRewardsData data = *data_;
    data_.reset();
    RewardSet set;
    set.TitleKey = MultiRewardView::DefaultTitleKey;
    set.Reason = data.RewardReason;
    set.Rewards = data.UnclaimedRewards;
    set.EventId = data.EventId;
    set.EventInstanceId = data.EventInstanceId;
    // The ledger receives the callback along with the rewards. Only when Grant returns false is it
    // run here, so the event still hears of the claim.
    if (!Ledger().Grant(set, {RewardClaimKeys::EventEnd(data.EventInstanceId, data.RewardReason)}, data.OnClaim) &&
        data.OnClaim)
        data.OnClaim();
    Close();
}

}  // namespace Pebblefen::Rewards
