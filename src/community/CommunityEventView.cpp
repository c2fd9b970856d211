#include "community/CommunityEventView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "community/CommunityEvent.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/WorldTransform.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Community {

using View = CommunityEventView;
PF_SIGNAL_VIEW(
    CommunityEventView, "CommunityEventView",
    .Field("PersonalLabel", static_cast<Engine::Ref<Engine::Text> View::*>(&View::PersonalLabel))
        .Field("PersonalRewardLabel", static_cast<Engine::Ref<Engine::Text> View::*>(&View::PersonalRewardLabel))
        .Field("CommunityLabel", static_cast<Engine::Ref<Engine::Text> View::*>(&View::CommunityLabel))
        .Field("LeaderboardText", static_cast<Engine::Ref<Engine::Text> View::*>(&View::LeaderboardText))
        .Field("NoLeaderboardText", static_cast<Engine::Ref<Engine::Text> View::*>(&View::NoLeaderboardText))
        .Field("PersonalFill", static_cast<Engine::Ref<Engine::Image> View::*>(&View::PersonalFillImage))
        .Field("CommunityFill", static_cast<Engine::Ref<Engine::Image> View::*>(&View::CommunityFillImage))
        .Field("FirstCommunityReward", static_cast<Engine::Ref<Engine::Button> View::*>(&View::FirstCommunityReward))
        .Field("SecondCommunityReward", static_cast<Engine::Ref<Engine::Button> View::*>(&View::SecondCommunityReward))
        .Field("ThirdCommunityReward", static_cast<Engine::Ref<Engine::Button> View::*>(&View::ThirdCommunityReward))
        .Field("CloseButton", static_cast<Engine::Ref<Engine::Button> View::*>(&View::CloseButton)));

namespace {

std::string Thousands(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", value / 1000.0);
    return std::string(text) + "K";
}

void SetText(const Engine::Ref<Engine::Text>& ref, const std::string& value) {
    if (auto* text = ref.Get()) text->text = value;
}

}  // namespace

void CommunityEventView::Construct(std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                                   std::shared_ptr<Di::SignalBus> signals,
                                   std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                                   Di::Optional<Engine::Tweener> tweener) {
    signals_ = signals;
    Ui::SignalView::Construct(std::move(overlayView), std::move(viewDisplayManager), std::move(signals),
                              std::move(viewPresenter), std::move(tweener));
}

void CommunityEventView::Initialize() {
    if (auto* button = CloseButton.Get()) button->onClick.AddListener([this] { Close(); }, Lifetime());
    for (std::size_t tier = 0; tier < TierCount; ++tier)
        if (auto* button = TierButton(tier))
            button->onClick.AddListener([this, tier] { ClaimCommunityReward(tier); }, Lifetime());
    Ui::SignalView::Initialize();
}

// ---- Figures ----------------------------------------------------------------------------------------

float CommunityEventView::PersonalFill(const CommunityEventViewData& data) {
    if (data.PersonalRewardsCollected >= data.PersonalRewardsTotal) return 1.0f;
    if (data.PersonalTarget <= 0) return 1.0f;
    return std::clamp(static_cast<float>(data.PersonalScore) / static_cast<float>(data.PersonalTarget), 0.0f, 1.0f);
}

float CommunityEventView::CommunityFill(const std::vector<CommunityEventViewData::CommunityReward>& tiers,
                                        long long earned) {
    if (tiers.empty()) return 0.0f;
    const double share = 1.0 / static_cast<double>(tiers.size());
    double fill = 0;
    long long previous = 0;
    for (const auto& tier : tiers) {
        const long long width = tier.Target - previous;
        if (width > 0 && earned < width) {
            fill += static_cast<double>(std::max(0LL, earned)) / static_cast<double>(width) * share;
            break;
        }
        earned -= std::max(0LL, width);
        previous = tier.Target;
        fill += share;
    }
    return static_cast<float>(std::clamp(fill, 0.0, 1.0));
}

std::string CommunityEventView::TierCaption(int target, long long earned) {
    if (earned >= target) return "Claim!";
    if (target > 999) return Thousands(target);
    return std::to_string(target);
}

long long CommunityEventView::GroupEarned(const CommunityEventViewData& data) {
    long long total = 0;
    for (const auto& row : data.LeaderboardItems) total += row.Score;
    return total;
}

// ---- Showing ------------------------------------------------------------------------------------------

Engine::Button* CommunityEventView::TierButton(std::size_t tier) const {
    const Engine::Ref<Engine::Button>* refs[TierCount] = {&FirstCommunityReward, &SecondCommunityReward,
                                                          &ThirdCommunityReward};
    return tier < TierCount ? refs[tier]->Get() : nullptr;
}

void CommunityEventView::ShowTier(std::size_t tier, const CommunityEventViewData::CommunityReward& reward) {
    auto* button = TierButton(tier);
    if (!button) return;
    const bool reached = earned_ >= reward.Target;
    button->interactable = reached && !reward.IsClaimed;
    const std::string caption = reward.IsClaimed ? std::string("Claimed") : TierCaption(reward.Target, earned_);
    if (auto* owner = button->Owner())
        if (auto* text = owner->GetComponentInChildren<Engine::Text>(true)) text->text = caption;
}

void CommunityEventView::SetData(const std::any& data) {
    const auto* given = std::any_cast<CommunityEventViewData>(&data);
    if (!given) {
        Engine::Log::Error("[CommunityEventView] was given no CommunityEventViewData");
        return;
    }
    data_ = *given;
    const bool ahead = data_.PersonalRewardsCollected < data_.PersonalRewardsTotal;
    SetText(PersonalLabel, ahead ? std::to_string(data_.PersonalScore) + "/" + std::to_string(data_.PersonalTarget)
                                 : std::string("Complete!"));
    if (auto* fill = PersonalFillImage.Get()) fill->fillAmount = PersonalFill(data_);
    SetText(PersonalRewardLabel, std::to_string(data_.PersonalRewardsCollected) + " of " +
                                     std::to_string(data_.PersonalRewardsTotal) + " collected");

    std::string rows;
    for (const auto& row : data_.LeaderboardItems) {
        rows += std::to_string(row.Rank) + ".  " + row.Name + (row.IsPlayer ? " (you)" : "") + "   " +
                std::to_string(row.Score) + "\n";
    }
    SetText(LeaderboardText, rows);
    const bool hasRows = !data_.LeaderboardItems.empty();
    if (auto* text = LeaderboardText.Get(); text && text->Owner()) text->Owner()->SetActive(hasRows);
    SetText(NoLeaderboardText, "Earn " + std::to_string(data_.GroupRegistrationScore) + " " + data_.CurrencySpriteName +
                                   " to unlock the event!");
    if (auto* text = NoLeaderboardText.Get(); text && text->Owner()) text->Owner()->SetActive(!hasRows);

    earned_ = GroupEarned(data_);
    const int last = data_.CommunityRewards.empty() ? 0 : data_.CommunityRewards.back().Target;
    SetText(CommunityLabel, (earned_ <= 999 ? std::to_string(earned_) : Thousands(static_cast<double>(earned_))) + "/" +
                                Thousands(last));
    if (auto* fill = CommunityFillImage.Get()) fill->fillAmount = CommunityFill(data_.CommunityRewards, earned_);
    for (std::size_t tier = 0; tier < TierCount; ++tier) {
        auto* button = TierButton(tier);
        const bool present = tier < data_.CommunityRewards.size();
        if (button && button->Owner()) button->Owner()->SetActive(present);
        if (present) ShowTier(tier, data_.CommunityRewards[tier]);
    }
}

void CommunityEventView::ClaimCommunityReward(std::size_t tier) {
    if (tier >= data_.CommunityRewards.size()) return;
    auto* button = TierButton(tier);
    CommunityEvent::ClaimCommunityRewardSignal claim;
    claim.EventId = data_.EventId;
    claim.TouchPosition = button && button->Owner() ? Engine::WorldPositionOf(*button->Owner()) : Engine::Vec2{};
    claim.Index = static_cast<int>(tier);
    const int target = data_.CommunityRewards[tier].Target;
    std::weak_ptr<void> alive = Lifetime();
    claim.OnComplete = [this, alive, tier, target] {
        if (alive.expired()) return;
        data_.CommunityRewards[tier].IsClaimed = true;
        ShowTier(tier, {target, true});
    };
    if (signals_) signals_->Fire(claim);
}

}  // namespace Pebblefen::Community
