/*
 * Shows the personal tiers of a race and pays them one at a time. SetData turns the data into rows
 * and a Play or Claim button, and from then on next_ and absoluteScore_ hold the state, because
 * data_ isn't updated after a claim. A claim runs from OnClaimClicked through the row's animation
 * to Claim, which pays through the ledger; the grant's callback, AfterClaim, unlocks the following
 * row and moves next_ on. An unlock that falls while the window is inactive waits in
 * pendingUnlockIndex_ for OnEnable.
 */
#include "community/VavozurizArivCommunityRewardTrackView.h"

#include <algorithm>
#include <optional>

#include "framework/core/INumberFormatter.h"
#include "framework/core/ITimeProvider.h"
#include "framework/core/IntervalTimers.h"
#include "framework/data/ISaveCommits.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "rewards/RewardClaimKeys.h"
#include "rewards/RewardLedger.h"
#include "rewards/canvas/RewardListItemView.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Community {

using View = VavozurizArivCommunityRewardTrackView;
PF_SIGNAL_VIEW(VavozurizArivCommunityRewardTrackView, "VavozurizArivCommunityRewardTrackView");

namespace {

int TargetOf(const std::vector<Data::CommunityRewardItem>& track, int index) {
    // Gives 0 outside the track, so the first tier can ask for the target before it (index -1) and
    // start counting from zero.
    return index >= 0 && static_cast<std::size_t>(index) < track.size()
               ? track[static_cast<std::size_t>(index)].TargetValue
               : 0;
}

std::vector<Data::RewardData> TierRewards(const Data::CommunityRewardItem& tier) {
    // A filled MultiReward replaces the single Reward; the two are not added together.
    return tier.MultiReward.empty() ? std::vector<Data::RewardData>{tier.Reward} : tier.MultiReward;
}

}  // namespace

void View::Construct(std::shared_ptr<Rewards::RewardLedger> ledger, Di::Optional<Framework::Data::ISaveCommits> commits,
                     Di::Optional<Framework::Core::IntervalTimers> timers_,
                     Di::Optional<Framework::Core::ITimeProvider> timeProvider_,
                     Di::Optional<Framework::Core::INumberFormatter> numberFormatter_,
                     std::shared_ptr<Ui::BindingContext> ctx,
                     std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                     std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                     std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                     Di::Optional<Engine::Tweener> tweener) {
    ledger_ = std::move(ledger);
    commits_ = commits.Shared();
    Rewards::AbstractEventRewardTrackViewUGui::Construct(
        std::move(timers_), std::move(timeProvider_), std::move(numberFormatter_), std::move(ctx),
        std::move(overlayView), std::move(viewDisplayManager), std::move(signals), std::move(viewPresenter),
        std::move(tweener));
}

void View::Start() {
    // The parts are looked up first, since the lines below already use the buttons.
    FindParts();
    // The race explains itself from its own window: no info button here.
    if (auto* info = InfoButton.Get(); info && info->Owner()) info->Owner()->SetActive(false);
    BindCloseButton();
    Rewards::AbstractEventRewardTrackViewUGui::Start();
}

// The row type has to match the one Row() asks for.
void View::BindRewardRows() { BindRows<Rewards::Canvas::RewardListItemView>(); }

// ---- Figures ----------------------------------------------------------------------------------------

std::vector<Rewards::RewardListItem> View::Rows(const std::vector<Data::CommunityRewardItem>& track, int score,
                                                int next) {
    std::vector<Rewards::RewardListItem> rows;
    for (std::size_t t = 0; t < track.size(); ++t) {
        const int tier = static_cast<int>(t);
        Rewards::RewardListItem row;
        row.Level = tier + 1;
        row.Rewards = TierRewards(track[t]);
        row.IsClaimed = tier < next;
        // With targets 10, 25 and 45, a score of 30 and next 1, tier 0 is claimed and completed,
        // tier 1 is completed but unclaimed, and tier 2 is locked. A tier after next stays locked
        // even if the score has reached it.
        row.IsCompleted = tier < next || (tier == next && score >= track[t].TargetValue);
        row.IsLocked = tier > next;
        rows.push_back(std::move(row));
    }
    // The last tier comes first in the result, so the example's levels are returned as 3, 2, 1.
    std::reverse(rows.begin(), rows.end());
    return rows;
}

bool View::CanClaim(const std::vector<Data::CommunityRewardItem>& track, int score, int next) {
    // Only the next tier can be claimed, so tiers are taken in order. The score is the total over
    // the track, compared with the tier's cumulative target.
    return next >= 0 && static_cast<std::size_t>(next) < track.size() && score >= TargetOf(track, next);
}

View::Progress View::ProgressOf(const std::vector<Data::CommunityRewardItem>& track, int score, int next) {
    if (next < 0 || static_cast<std::size_t>(next) >= track.size()) return {1.0f, "Done!"};
    // Targets are cumulative, so a tier's own width is the distance from the target before it.
    // With targets 10 and 25, a score of 18 and next 1, this gives 18 - 10 = 8 of 25 - 10 = 15.
    const int previous = TargetOf(track, next - 1);
    const int width = TargetOf(track, next) - previous;
    const int current = score - previous;
    const float fill =
        width < 1 ? 1.0f : std::clamp(static_cast<float>(current) / static_cast<float>(width), 0.0f, 1.0f);
    // Only the fill is clamped. At a score of 30 the same tier shows a full bar with the text
    // "20/15".
    return {fill, std::to_string(current) + "/" + std::to_string(width)};
}

// ---- Showing ------------------------------------------------------------------------------------------

void View::SetData(const std::any& any) {
    const auto* given = std::any_cast<ViewData>(&any);
    if (!given) return;
    FindParts();  // the window may be given its data before it starts
    data_ = *given;
    next_ = data_.NextPersonalRewardIndex;
    // The data counts within the current tier, while the claim checks need the total. With 8
    // points in tier 1 and a first target of 10, the total is 18.
    absoluteScore_ = data_.PersonalCurrentValue + (next_ >= 1 ? TargetOf(data_.PersonalRewardTrack, next_ - 1) : 0);
    claiming_ = false;
    SubscribeTimer();
    UpdateEventTimeRemaining();
    const int n = static_cast<int>(data_.PersonalRewardTrack.size());
    if (next_ < n) {
        const int current = data_.PersonalCurrentValue, target = data_.PersonalTargetValue;
        SetProgress(
            target < 1 ? 1.0f : std::clamp(static_cast<float>(current) / static_cast<float>(target), 0.0f, 1.0f),
            std::to_string(current) + "/" + std::to_string(target));
    } else {
        SetProgress(1.0f, "Done!");
    }
    // The base puts the last tier on top itself: it takes the rows in tier order.
    auto rows = Rows(data_.PersonalRewardTrack, absoluteScore_, next_);
    std::reverse(rows.begin(), rows.end());
    SetRows(std::move(rows));
    const bool play = data_.PersonalTargetValue < 1 || data_.PersonalCurrentValue < data_.PersonalTargetValue;
    Engine::Ref<View> self = SelfRef<View>();
    // The action captures the same flag that chose the label, so the button does what it said when
    // it was set.
    SetActionButton(play ? "Play" : "Claim", [self, play] {
        if (auto* view = self.Get()) play ? view->OnPlayClicked() : view->OnClaimClicked();
    });
    SetActionButtonInteractable(true);
}

void View::RefreshProgress() {
    // Recomputed from the running state, because the per-tier figures in data_ still describe the
    // tier just paid. With targets 10, 25 and 45 and a score of 30, moving to tier 2 shows "5/20"
    // and Play.
    const auto progress = ProgressOf(data_.PersonalRewardTrack, absoluteScore_, next_);
    SetProgress(progress.Fill, progress.Text);
    const bool claim = CanClaim(data_.PersonalRewardTrack, absoluteScore_, next_);
    Engine::Ref<View> self = SelfRef<View>();
    SetActionButton(claim ? "Claim" : "Play", [self, claim] {
        if (auto* view = self.Get()) claim ? view->OnClaimClicked() : view->OnPlayClicked();
    });
    SetActionButtonInteractable(true);
}

Rewards::Canvas::RewardListItemView* View::Row(int tier) const {
    // May be null when no row exists for the tier; the callers check for that.
    return GetRow<Rewards::Canvas::RewardListItemView>(tier);
}

// ---- Claiming -----------------------------------------------------------------------------------------

void View::OnPlayClicked() {
    // Play just asks for this window to be closed, and the claim's failure paths use it for the
    // same purpose.
    if (Signals()) Signals()->Fire(Ui::SignalView::CloseViewSignal{Ui::ViewType::Of<View>(), {}});
}

void View::OnClaimClicked() {
    const int i = next_;
    // The flag stops a second tap from starting the claim again while the first is still under
    // way.
    if (claiming_ || !CanClaim(data_.PersonalRewardTrack, absoluteScore_, i)) return;
    auto* row = Row(i);
    // With no row there is no animation to wait for, so the tier is paid at once.
    if (!row) return Claim(i);
    // The row plays its claim, and the tier is paid when that ends.
    claiming_ = true;
    SetActionButtonInteractable(false);
    Engine::Ref<View> self = SelfRef<View>();
    // Attached before the animation is triggered, so that even one ending immediately is heard.
    // The tier is captured by value, as next_ may have changed by then.
    row->OnClaimAnimationComplete = [self, i] {
        if (auto* view = self.Get()) view->Claim(i);
    };
    row->TriggerClaim();
    row->SetIsClaimed(true);
}

void View::Claim(int i) {
    const auto& track = data_.PersonalRewardTrack;
    if (i < 0 || static_cast<std::size_t>(i) >= track.size()) return;
    // The event is asked before anything is granted. If it says the tier is taken, the guard is
    // released and the window closes without a payment.
    if (data_.IsRewardClaimable && !data_.IsRewardClaimable(i)) {
        Engine::Log::Warning("Personal reward tier " + std::to_string(i) + " was already claimed");
        claiming_ = false;
        OnPlayClicked();
        return;
    }
    Rewards::RewardSet set;
    set.Rewards = TierRewards(track[static_cast<std::size_t>(i)]);
    set.Reason = ClaimReason;
    set.EventId = data_.EventId;
    set.EventInstanceId = data_.InstanceId;
    // Declared outside the block because they are read after the commit scope has ended.
    bool granted = false, advanced = false;
    Engine::Ref<View> self = SelfRef<View>();
    {
        // The ledger's row and the event's advance are one save.
        std::optional<Framework::Data::ISaveCommits::Scope> commit;
        if (commits_) commit.emplace(commits_->BeginCommit());
        // The key joins the instance and the tier, so a tier is paid once per race. Without a
        // ledger nothing is granted and the failure path below runs.
        granted =
            ledger_ && ledger_->Grant(set, {Rewards::RewardClaimKeys::PersonalTier(data_.InstanceId, i)}, [self, i] {
                if (auto* view = self.Get()) view->AfterClaim(i);
            });
        // Called even when the grant was refused, so an event that lags behind the ledger can
        // still move past the tier. The result only goes into the warning.
        advanced = data_.TryClaimReward ? data_.TryClaimReward(i) : granted;
    }
    if (!granted) {
        Engine::Log::Warning("Personal reward tier " + std::to_string(i) +
                             " was already claimed (index advanced=" + (advanced ? "True" : "False") + ")");
        claiming_ = false;
        OnPlayClicked();
    }
}

void View::AfterClaim(int i) {
    if (i != next_) return;  // a popup of an older showing
    // After tier 1 is paid, tier 2 unlocks and next_ becomes 2. The refresh has to follow the
    // increment, or the bar and button would still describe the paid tier.
    Unlock(i + 1);
    ++next_;
    claiming_ = false;
    RefreshProgress();
}

void View::Unlock(int tier) {
    auto* row = Row(tier);
    // After the last tier there is nothing to unlock.
    if (!row || tier >= static_cast<int>(data_.PersonalRewardTrack.size())) return;
    Engine::Ref<View> self = SelfRef<View>();
    row->OnUnlockAnimationComplete = [self, tier] {
        if (auto* view = self.Get()) view->OnUnlocked(tier);
    };
    // The animation is started only on an active window; otherwise the tier is remembered.
    if (Owner() && Owner()->ActiveInHierarchy())
        row->TriggerUnlock();
    else
        pendingUnlockIndex_ = tier;  // plays when the window is shown again
}

void View::OnUnlocked(int tier) {
    // The data may have been replaced during the animation, so the tier is checked against the
    // current track again.
    if (tier >= static_cast<int>(data_.PersonalRewardTrack.size())) return;
    // A score that already covers the new tier marks it complete straight away: 50 points complete
    // a tier with target 45, while 30 leave it merely unlocked.
    if (absoluteScore_ < TargetOf(data_.PersonalRewardTrack, tier)) return;
    if (auto* row = Row(tier)) row->TriggerComplete();
}

void View::OnEnable() {
    Rewards::AbstractEventRewardTrackViewUGui::OnEnable();
    // A negative index means that no unlock is waiting.
    if (pendingUnlockIndex_ < 0) return;
    const int tier = pendingUnlockIndex_;
    // Cleared before playing, so the waiting unlock runs for one showing only.
    pendingUnlockIndex_ = -1;
    // The row is looked up anew, as the rows may have been set again since the unlock was put off.
    auto* row = Row(tier);
    if (!row) return;
    Engine::Ref<View> self = SelfRef<View>();
    row->OnUnlockAnimationComplete = [self, tier] {
        if (auto* view = self.Get()) view->OnUnlocked(tier);
    };
    row->TriggerUnlock();
}

}  // namespace Pebblefen::Community
