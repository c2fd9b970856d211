#include "community/VavozurizArivCommunityRewardTrackView.h"

#include <algorithm>
#include <optional>

#include "community/VavozurizArivCommunityEventView.h"
#include "framework/core/INumberFormatter.h"
#include "framework/core/ITimeProvider.h"
#include "framework/data/ISaveCommits.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/RewardClaimKeys.h"
#include "rewards/RewardInfo.h"
#include "rewards/RewardLedger.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Community {

using View = VavozurizArivCommunityRewardTrackView;
PF_SIGNAL_VIEW(VavozurizArivCommunityRewardTrackView, "VavozurizArivCommunityRewardTrackView",
               .Field("eventTimeRemaining", &View::eventTimeRemaining)
                   .Field("personalProgressText", &View::personalProgressText)
                   .Field("TierList", &View::TierList)
                   .Field("playClaimButtonText", &View::playClaimButtonText)
                   .Field("personalProgress", &View::personalProgress)
                   .Field("playClaimButton", &View::playClaimButton)
                   .Field("CloseButton", &View::CloseButton));

namespace {

void Write(const Engine::Ref<Engine::Text>& ref, const std::string& value) {
    if (auto* text = ref.Get()) text->text = value;
}

int TargetOf(const std::vector<Data::CommunityRewardItem>& track, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < track.size()
               ? track[static_cast<std::size_t>(index)].TargetValue
               : 0;
}

std::vector<Data::RewardData> TierRewards(const Data::CommunityRewardItem& tier) {
    return tier.MultiReward.empty() ? std::vector<Data::RewardData>{tier.Reward} : tier.MultiReward;
}

}  // namespace

void VavozurizArivCommunityRewardTrackView::Construct(
    std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
    std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager, std::shared_ptr<Di::SignalBus> signals,
    std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter, Di::Optional<Engine::Tweener> tweener,
    std::shared_ptr<Rewards::RewardLedger> ledger, Di::Optional<Framework::Data::ISaveCommits> commits,
    Di::Optional<Framework::Core::ITimeProvider> time, Di::Optional<Framework::Core::INumberFormatter> numbers,
    Di::Optional<Rewards::RewardInfo> rewardInfo) {
    ledger_ = std::move(ledger);
    commits_ = commits.Shared();
    time_ = time.Shared();
    numbers_ = numbers.Shared();
    rewardInfo_ = rewardInfo.Shared();
    Ui::SignalView::Construct(std::move(overlayView), std::move(viewDisplayManager), std::move(signals),
                              std::move(viewPresenter), std::move(tweener));
}

void VavozurizArivCommunityRewardTrackView::Initialize() {
    if (auto* button = CloseButton.Get()) button->onClick.AddListener([this] { Close(); }, Lifetime());
    if (auto* button = playClaimButton.Get())
        button->onClick.AddListener(
            [this] {
                if (CanClaim(data_.PersonalRewardTrack, absoluteScore_, next_))
                    OnClaimClicked();
                else
                    OnPlayClicked();
            },
            Lifetime());
    Ui::SignalView::Initialize();
}

// ---- Figures ----------------------------------------------------------------------------------------

std::vector<Rewards::RewardListItem> VavozurizArivCommunityRewardTrackView::Rows(
    const std::vector<Data::CommunityRewardItem>& track, int score, int next) {
    std::vector<Rewards::RewardListItem> rows;
    for (std::size_t t = 0; t < track.size(); ++t) {
        const int tier = static_cast<int>(t);
        Rewards::RewardListItem row;
        row.Level = tier + 1;
        row.Rewards = TierRewards(track[t]);
        row.IsClaimed = tier < next;
        row.IsCompleted = tier < next || (tier == next && score >= track[t].TargetValue);
        row.IsLocked = tier > next;
        rows.push_back(std::move(row));
    }
    std::reverse(rows.begin(), rows.end());
    return rows;
}

bool VavozurizArivCommunityRewardTrackView::CanClaim(const std::vector<Data::CommunityRewardItem>& track, int score,
                                                     int next) {
    return next >= 0 && static_cast<std::size_t>(next) < track.size() && score >= TargetOf(track, next);
}

// ---- Showing ------------------------------------------------------------------------------------------

void VavozurizArivCommunityRewardTrackView::SetData(const std::any& any) {
    const auto* given = std::any_cast<ViewData>(&any);
    if (!given) return;
    data_ = *given;
    next_ = data_.NextPersonalRewardIndex;
    absoluteScore_ = data_.PersonalCurrentValue + (next_ >= 1 ? TargetOf(data_.PersonalRewardTrack, next_ - 1) : 0);
    Refresh();
}

std::string VavozurizArivCommunityRewardTrackView::RewardText(const Data::RewardData& reward) const {
    std::string amount = reward.Value, name;
    if (rewardInfo_) {
        try {
            amount = rewardInfo_->GetRewardAmount(reward);
            name = rewardInfo_->GetRewardName(reward);
        } catch (const std::exception&) {
        }
    }
    // Currencies carry no name of their own: "40 Gold", "8 Gems".
    if (name.empty())
        name =
            reward.Type == Data::RewardType::Currency ? Data::ToString(reward.Currency) : Data::ToString(reward.Type);
    return amount + " " + name;
}

void VavozurizArivCommunityRewardTrackView::Refresh() {
    if (time_)
        Write(eventTimeRemaining,
              VavozurizArivCommunityEventView::Countdown(data_.EndDate, time_->Now(), numbers_.get()));
    const auto& track = data_.PersonalRewardTrack;
    const int n = static_cast<int>(track.size());
    const int previous = next_ >= 1 ? TargetOf(track, next_ - 1) : 0;
    float fill = 1.0f;
    std::string progress = "Done!";
    if (next_ < n) {
        const int width = TargetOf(track, next_) - previous;
        const int current = absoluteScore_ - previous;
        fill = width < 1 ? 1.0f : std::clamp(static_cast<float>(current) / static_cast<float>(width), 0.0f, 1.0f);
        progress = std::to_string(current) + "/" + std::to_string(width);
    }
    if (auto* bar = personalProgress.Get()) bar->fillAmount = fill;
    Write(personalProgressText, progress);
    std::string list;
    for (const auto& row : Rows(track, absoluteScore_, next_)) {
        std::string rewards;
        for (const auto& reward : row.Rewards) rewards += (rewards.empty() ? "" : ", ") + RewardText(reward);
        const char* state = row.IsClaimed ? "claimed" : row.IsCompleted ? "ready!" : row.IsLocked ? "locked" : "next";
        list += "Tier " + std::to_string(row.Level) + "   " + rewards + "   (" + state + ")\n";
    }
    Write(TierList, list);
    Write(playClaimButtonText, CanClaim(track, absoluteScore_, next_) ? "Claim" : "Play");
}

void VavozurizArivCommunityRewardTrackView::Update() {
    sinceCountdown_ += GetRuntime().GetTime().unscaledDeltaTime;
    if (sinceCountdown_ < 1.0) return;
    sinceCountdown_ = 0;
    if (time_)
        Write(eventTimeRemaining,
              VavozurizArivCommunityEventView::Countdown(data_.EndDate, time_->Now(), numbers_.get()));
}

void VavozurizArivCommunityRewardTrackView::OnPlayClicked() { Close(); }

void VavozurizArivCommunityRewardTrackView::OnClaimClicked() {
    const auto& track = data_.PersonalRewardTrack;
    const int i = next_;
    if (!CanClaim(track, absoluteScore_, i)) return;
    if (data_.IsRewardClaimable && !data_.IsRewardClaimable(i)) {
        Engine::Log::Warning("Personal reward tier " + std::to_string(i) + " was already claimed");
        OnPlayClicked();
        return;
    }
    Rewards::RewardSet set;
    set.Rewards = TierRewards(track[static_cast<std::size_t>(i)]);
    set.Reason = ClaimReason;
    set.EventId = data_.EventId;
    set.EventInstanceId = data_.InstanceId;
    bool granted = false, advanced = false;
    {
        // The ledger's row and the event's advance are one save.
        std::optional<Framework::Data::ISaveCommits::Scope> commit;
        if (commits_) commit.emplace(commits_->BeginCommit());
        granted = ledger_ && ledger_->Grant(set, {Rewards::RewardClaimKeys::PersonalTier(data_.InstanceId, i)});
        advanced = data_.TryClaimReward ? data_.TryClaimReward(i) : granted;
    }
    if (!granted) {
        Engine::Log::Warning("Personal reward tier " + std::to_string(i) +
                             " was already claimed (index advanced=" + (advanced ? "True" : "False") + ")");
        OnPlayClicked();
        return;
    }
    ++next_;
    Refresh();
}

}  // namespace Pebblefen::Community
