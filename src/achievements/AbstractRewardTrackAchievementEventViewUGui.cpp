/*
 * Turns the event handed to SetData into the window's contents: Rebuild reads the achievements and
 * their progress, BuildTrack works out rows, bar and first claimable tier, and the setters show
 * them. A claim runs from the action button through OnClaimClicked, the row's animation and Claim
 * to a signal, whose success calls Rebuild again. firstClaimableAchievement indexes both the rows
 * and the achievements list, so the two must stay in the same order. Close runs the handed-over
 * callback, on which the settling of an ended event waits.
 */
#include "achievements/AbstractRewardTrackAchievementEventViewUGui.h"

#include <algorithm>

#include "achievements/AchievementEvent.h"
#include "achievements/framework/AchievementClaimedCommand.h"
#include "achievements/framework/AchievementSetCache.h"
#include "achievements/framework/AchievementState.h"
#include "achievements/framework/AchievementTracker.h"
#include "achievements/framework/IAchievementEventCache.h"
#include "core/ILocalizedTextProvider.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "rewards/IInfoScreens.h"
#include "rewards/canvas/RewardListItemView.h"

namespace Pebblefen::Achievements {

using View = AbstractRewardTrackAchievementEventViewUGui;
using Data::AchievementStatus;

// Works on the given tiers alone, which must come lowest target first. With targets 10, 25 and 45,
// the first claimed and a count of 18, row 1 is claimed, row 2 is open with "8 / 15" and a bar of
// about 0.53, and row 3 is locked.
View::Track View::BuildTrack(const std::vector<Tier>& tiers) {
    Track track;
    bool progressShown = false;
    for (int i = 0; i < static_cast<int>(tiers.size()); ++i) {
        const auto& tier = tiers[static_cast<std::size_t>(i)];
        const auto s = tier.Status;
        if (track.FirstClaimable < 0 && s == AchievementStatus::Completed) track.FirstClaimable = i;
        Rewards::RewardListItem row;
        row.Level = i + 1;
        row.Rewards = tier.Rewards;
        row.IsClaimed = s == AchievementStatus::Claimed;
        row.IsCompleted = s == AchievementStatus::Completed || s == AchievementStatus::Claimed;
        if (row.IsClaimed) track.LastClaimed = i;
        // Comes after LastClaimed is updated: with row 0 claimed, row 1 gives 1 < 1 and is open,
        // row 2 gives 1 < 2 and is locked.
        row.IsLocked = track.LastClaimed + 1 < i;
        if (!row.IsClaimed && !progressShown) {
            // Tiers are thresholds of one growing count: the bar runs from the tier below's.
            progressShown = true;
            const std::int64_t previousTarget = i == 0 ? 0 : tiers[static_cast<std::size_t>(i - 1)].Target;
            const std::int64_t span = tier.Target - previousTarget;
            // A reached tier is full whatever the count says (the tracker counts only open
            // tiers), and the count reads within the tier's span.
            const std::int64_t current = s == AchievementStatus::Completed ? tier.Target : tier.Current;
            // std::clamp needs its upper bound not below its lower one, so a target smaller than
            // the tier below's gives a span of 0 here.
            const std::int64_t done =
                std::clamp<std::int64_t>(current - previousTarget, 0, std::max<std::int64_t>(0, span));
            track.HasProgress = true;
            // Equal or falling targets show a full bar, which also avoids dividing by zero.
            track.Progress = span < 1 ? 1.0f : static_cast<float>(done) / static_cast<float>(span);
            track.ProgressText = std::to_string(done) + " / " + std::to_string(span);
        }
        track.Rows.push_back(std::move(row));
    }
    // An empty track does not count as fully claimed.
    track.AllClaimed = !tiers.empty() && !progressShown;
    return track;
}

// A claim comes before the end: an ended event with a reached tier still offers to claim it.
const char* View::ActionLabel(bool canClaim, bool isExpired) {
    return canClaim ? ClaimLabel : isExpired ? CloseLabel : PlayLabel;
}

void View::Construct(
    std::shared_ptr<AchievementSetCache> achievementSet_, std::shared_ptr<AchievementTracker> achievementTracker_,
    Di::Optional<IAchievementEventCache> achievementEventCache_,
    Di::Optional<Framework::Data::ISaveManager<AchievementState>> achievementState_,
    Di::Optional<Rewards::IInfoScreens> infoScreens_, Di::Optional<Core::ILocalizedTextProvider> texts_,
    Di::Optional<Framework::Core::IntervalTimers> timers_, Di::Optional<Framework::Core::ITimeProvider> timeProvider_,
    Di::Optional<Framework::Core::INumberFormatter> numberFormatter_, std::shared_ptr<Ui::BindingContext> ctx,
    std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
    std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager, std::shared_ptr<Di::SignalBus> signals,
    std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter, Di::Optional<Engine::Tweener> tweener) {
    achievementSet = std::move(achievementSet_);
    achievementTracker = std::move(achievementTracker_);
    achievementEventCache = std::move(achievementEventCache_);
    achievementState = std::move(achievementState_);
    infoScreens = std::move(infoScreens_);
    texts = std::move(texts_);
    Rewards::AbstractEventRewardTrackViewUGui::Construct(
        std::move(timers_), std::move(timeProvider_), std::move(numberFormatter_), std::move(ctx),
        std::move(overlayView), std::move(viewDisplayManager), std::move(signals), std::move(viewPresenter),
        std::move(tweener));
}

std::string View::Text(const std::string& key, const std::string& fallback) const {
    if (!texts || key.empty()) return fallback;
    const auto text = texts->GetLocalString(key);
    // A result equal to the key counts as a missing text. Where a caller passes the same string as
    // key and fallback, that string is shown as it is.
    return text.empty() || text == key ? fallback : text;
}

void View::Start() {
    FindParts();
    // No info screen to show: no info button.
    if (auto* info = InfoButton.Get(); info && !infoScreens) info->Owner()->SetActive(false);
    BindCloseButton();
    Rewards::AbstractEventRewardTrackViewUGui::Start();
}

void View::SetData(const std::any& data) {
    // The pointer form of any_cast gives null for another type or empty data instead of throwing,
    // and the window then keeps what it had.
    const auto* given = std::any_cast<RewardTrackEventData>(&data);
    if (!given) return;
    activeEventData = *given;
    onClose = given->OnClose;
    SetupBindings();
    Rebuild();
}

void View::BindRewardRows() { BindRows<Rewards::Canvas::RewardListItemView>(); }

void View::Rebuild() {
    if (!activeEventData || !achievementTracker || !achievementSet) return;
    const auto& definition = activeEventData->ActiveEventData;
    const bool isExpired = activeEventData->IsExpired;
    achievements = achievementTracker->GetEventAchievements(definition.CachedName, false);
    // The definition holds text keys: shown through the text tables when they have them.
    SetTitle(Text(definition.Title, definition.Title));
    SetSubtitle(Text(definition.Subtitle, definition.Subtitle));
    SetProgressIcon(definition.PointsIcon);
    SubscribeTimer();
    SetTimerActive(!isExpired);
    UpdateEventTimeRemaining();

    std::vector<Tier> tiers;
    tiers.reserve(achievements.size());
    for (const auto& [id, status] : achievements) {
        Tier tier;
        tier.Id = id;
        tier.Status = status;
        achievementTracker->GetProgress(id, tier.Current, tier.Target);
        if (const auto* a = achievementSet->GetAchievement(id))
            if (const auto* rewards = a->Reward()) tier.Rewards = *rewards;
        // Tiers follow the order of achievements, so an index found by BuildTrack also picks the
        // right id in Claim.
        tiers.push_back(std::move(tier));
    }
    auto track = BuildTrack(tiers);
    firstClaimableAchievement = track.FirstClaimable;
    if (track.HasProgress) SetProgress(track.Progress, track.ProgressText);
    if (track.AllClaimed) {
        SetTimerActive(false);
        SetDescription(definition.GetBonusEventConfig() ? Text("REWARD_TRACK_BONUS_ROUND", BonusRoundText)
                                                        : Text("REWARD_TRACK_COMPLETE", CompleteText));
    }
    SetRows(std::move(track.Rows));
    SetPlayClaimButton(firstClaimableAchievement >= 0, isExpired);
    // Set last, so that for an ended event this text replaces the completion text above.
    if (isExpired) SetDescription(Text("REWARD_TRACK_ENDED", EndedText));
}

void View::SetPlayClaimButton(bool canClaim, bool isExpired) {
    static constexpr const char* keys[] = {"REWARD_TRACK_CLAIM", "REWARD_TRACK_CLOSE", "REWARD_TRACK_PLAY"};
    const char* label = ActionLabel(canClaim, isExpired);
    // Tests in the same order as ActionLabel, so that key and fallback label belong together.
    const char* key = canClaim ? keys[0] : isExpired ? keys[1] : keys[2];
    // The callbacks hold a reference that is looked up when they run, as the window may be gone by
    // then.
    Engine::Ref<View> self = SelfRef<View>();
    SetActionButton(Text(key, label), [self, canClaim] {
        auto* view = self.Get();
        if (!view) return;
        if (canClaim)
            view->OnClaimClicked();
        else
            view->CloseWithOutro();
    });
}

void View::OnClaimClicked() {
    if (firstClaimableAchievement < 0) return;
    // Blocks further taps while the row's animation plays, since the claim is sent only at its
    // end.
    SetActionButtonInteractable(false);
    Engine::Ref<View> self = SelfRef<View>();
    if (!TryPlayClaimAnimation(firstClaimableAchievement, [self] {
            if (auto* view = self.Get()) view->Claim();
        })) {
        // Without a row there is no animation to wait for: the claim goes out at once and the
        // button stays usable.
        SetActionButtonInteractable(true);
        Claim();
    }
}

bool View::TryPlayClaimAnimation(int index, std::function<void()> onComplete) {
    auto* row = GetRow<Rewards::Canvas::RewardListItemView>(index);
    if (!row) return false;
    row->OnClaimAnimationComplete = std::move(onComplete);
    row->TriggerClaim();
    // The row looks claimed before the claim is confirmed; the Rebuild after success sets the rows
    // again from the tracker's status.
    row->SetIsClaimed(true);
    return true;
}

void View::Claim() {
    // Checked again because this can run at the end of an animation, when a Rebuild in between may
    // have changed the index or the list.
    if (firstClaimableAchievement < 0 || firstClaimableAchievement >= static_cast<int>(achievements.size())) return;
    if (!Signals()) return;
    const std::string instance =
        achievementState ? achievementState->Data().GetActiveEventInstance(EventType()).value_or(std::string())
                         : std::string();
    AchievementClaimedCommand::Signal claim;
    claim.Achievement = achievements[static_cast<std::size_t>(firstClaimableAchievement)].first;
    claim.EventInstanceId = instance;
    claim.EventId = AchievementEvent::GetEventContextFromInstanceId(instance);
    Engine::Ref<View> self = SelfRef<View>();
    // Only a confirmed claim makes the button usable again.
    claim.OnSuccess = [self] {
        if (auto* view = self.Get()) {
            view->SetActionButtonInteractable(true);
            view->Rebuild();
        }
    };
    Signals()->Fire(claim);
}

void View::Close() {
    Rewards::AbstractEventRewardTrackViewUGui::Close();
    // The callback is taken out before it runs, so a second Close, even one from inside it, does
    // not settle the event twice.
    if (auto run = std::exchange(onClose, {})) run();
}

// Searches from the top tier down in the statuses of the last Rebuild: claimed, claimed, open
// gives 1. With no claimed tier the result is -1, which ScrollTargetRow passes on.
int View::LastClaimedIndex() const {
    for (int i = static_cast<int>(achievements.size()) - 1; i >= 0; --i)
        if (achievements[static_cast<std::size_t>(i)].second == AchievementStatus::Claimed) return i;
    return -1;
}

int View::ScrollTargetRow() const {
    return firstClaimableAchievement >= 0 ? firstClaimableAchievement : LastClaimedIndex();
}

std::optional<Engine::UtcTime> View::EventEndDate() const {
    if (!activeEventData || !achievementEventCache) return std::nullopt;
    return achievementEventCache->GetContextEndDate(activeEventData->ActiveEventData.CachedName);
}

void View::ShowEventInfo() {
    if (infoScreens) infoScreens->ShowScreen(InfoScreen(), 2);
}

}  // namespace Pebblefen::Achievements
