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

void UnclaimedRewardsView::Construct(std::shared_ptr<RewardLedger> ledger, std::shared_ptr<RewardInfo> rewardInfo,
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

void UnclaimedRewardsView::Initialize() {
    if (auto* button = ClaimButton.Get()) button->onClick.AddListener([this] { Claim(); }, Lifetime());
    Ui::SignalView::Initialize();
}

std::string UnclaimedRewardsView::GetRewardString(const Data::RewardData& reward) {
    if (reward.Type == Data::RewardType::Decoration) return {};
    if (!reward.IsTile()) return reward.Value;
    return reward.Quantity == 1 ? std::string() : "x" + std::to_string(reward.Quantity);
}

void UnclaimedRewardsView::SetData(const std::any& data) {
    SetViewClosedOnOverlayClick(false);
    const auto* given = std::any_cast<UnclaimedRewardsData>(&data);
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
    std::vector<RewardRow> rows;
    if (data_)
        for (const auto& reward : data_->UnclaimedRewards) {
            Entries.push_back({reward, GetRewardString(reward)});
            rows.push_back({.Amount = Entries.back().Amount});
        }
    auto* list = RewardList.Get();
    if (!list) return;
    const float offset = -RowSpacing * static_cast<float>(rows.empty() ? 0 : rows.size() - 1) / 2;
    auto made = RewardRows::Fill(*list, RowTemplate, rows, {RowSpacing, 0});
    for (std::size_t i = 0; i < made.size(); ++i) {
        if (auto* row = made[i].Get()) row->GetTransform().anchoredPosition.x += offset;
        Engine::Ref<Engine::GameObject> target = made[i];
        RewardRows::SetSprite(
            target, rewardInfo_->GetRewardSpriteOrPlaceholder(
                        Entries[i].Reward, [target](const std::string& s) { RewardRows::SetSprite(target, s); }));
    }
}

void UnclaimedRewardsView::Claim() {
    if (!data_) {
        Close();
        return;
    }
    const UnclaimedRewardsData data = *data_;
    data_.reset();
    RewardSet set;
    set.TitleKey = MultiRewardView::DefaultTitleKey;
    set.Reason = data.RewardReason;
    set.Rewards = data.UnclaimedRewards;
    set.EventId = data.EventId;
    set.EventInstanceId = data.EventInstanceId;
    if (!ledger_->Grant(set, {RewardClaimKeys::EventEnd(data.EventInstanceId, data.RewardReason)}, data.OnClaim) &&
        data.OnClaim)
        data.OnClaim();
    Close();
}

}  // namespace Pebblefen::Rewards
