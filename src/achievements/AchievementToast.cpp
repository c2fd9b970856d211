/*
 * Drives a pop-up panel from two signals: a refresh lists achievement ids to check for progress,
 * and a completion names one that was reached. Both go through ShowStatus, which filters by
 * tracker status, category and parent; ConfigureToast then fills the widgets and restarts the
 * single hide timer. currentId_, isShowing_ and isComplete_ decide whether a newcomer may replace
 * what is on screen. Claim only fires a signal, and the panel closes when the success callback
 * comes back.
 */
#include "achievements/AchievementToast.h"

#include <algorithm>

#include "achievements/AchievementListView.h"
#include "achievements/framework/AchievementClaimedCommand.h"
#include "achievements/framework/AchievementCompletedCommand.h"
#include "achievements/framework/AchievementSetCache.h"
#include "achievements/framework/AchievementTracker.h"
#include "achievements/framework/RefreshAchievementsSignal.h"
#include "core/ILocalizedTextProvider.h"
#include "data/GameData.h"
#include "platform/base/Log.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Timers.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/RewardInfo.h"
#include "tasks/SpriteAddress.h"

namespace Pebblefen::Achievements {

// The quoted names are the keys a template uses, so renaming one here breaks that link without a
// compile error. The durations are fields too, so a template can override their defaults.
PF_INJECTABLE_COMPONENT(AchievementToast, "AchievementToast",
                        .Field("Panel", &AchievementToast::Panel)
                            .Field("ClaimButton", &AchievementToast::ClaimButton)
                            .Field("TitleText", &AchievementToast::TitleText)
                            .Field("DescText", &AchievementToast::DescText)
                            .Field("ProgressText", &AchievementToast::ProgressText)
                            .Field("RewardQuantityText", &AchievementToast::RewardQuantityText)
                            .Field("ProgressFill", &AchievementToast::ProgressFill)
                            .Field("BadgeImage", &AchievementToast::BadgeImage)
                            .Field("RewardIcon", &AchievementToast::RewardIcon)
                            .Field("DisplayDuration", &AchievementToast::DisplayDuration)
                            .Field("ClaimDuration", &AchievementToast::ClaimDuration));

void AchievementToast::Construct(std::shared_ptr<Di::SignalBus> signals,
                                 std::shared_ptr<AchievementSetCache> achievementSet,
                                 std::shared_ptr<AchievementTracker> tracker, Di::Optional<Data::GameData> gameData,
                                 std::shared_ptr<Rewards::RewardInfo> rewardInfo,
                                 std::shared_ptr<Engine::Timers> timers,
                                 Di::Optional<Core::ILocalizedTextProvider> texts) {
    signals_ = std::move(signals);
    achievementSet_ = std::move(achievementSet);
    tracker_ = std::move(tracker);
    gameData_ = std::move(gameData);
    rewardInfo_ = std::move(rewardInfo);
    timers_ = std::move(timers);
    texts_ = std::move(texts);
}

// Without a text provider the key itself is shown; an empty key comes back empty without a lookup.
std::string AchievementToast::Text(const std::string& key) const {
    return texts_ && !key.empty() ? texts_->GetLocalString(key) : key;
}

void AchievementToast::Start() {
    if (auto* panel = Panel.Get()) panel->SetActive(false);
    if (auto* claim = ClaimButton.Get())
        if (auto* button = claim->GetComponent<Engine::Button>()) {
            Engine::Ref<AchievementToast> self = SelfRef<AchievementToast>();
            button->onClick.AddListener([self]() {
                if (auto* toast = self.Get()) toast->Claim();
            });
        }
    if (!signals_) return;
    // These handlers capture a bare this, so they must not outlive the component; OnDestroy clears
    // both subscriptions.
    refreshed_ =
        signals_->Subscribe<RefreshAchievementsSignal>([this](const RefreshAchievementsSignal& s) { OnRefresh(s); });
    completed_ = signals_->Subscribe<AchievementCompletedCommand::Signal>(
        [this](const AchievementCompletedCommand::Signal& s) { ShowStatus(s.Achievement, true); });
    // A reached achievement left unclaimed shows again when the game comes back.
    if (!tracker_) return;
    for (const auto& [id, status] : tracker_->ActiveAchievements())
        if (status == Data::AchievementStatus::Completed) {
            ShowStatus(id, true);
            // ShowStatus may decline, for instance for a child whose parent is unclaimed, so the
            // loop goes on until a toast is really up. Without the break, each further one would
            // replace the one before.
            if (isShowing_) break;
        }
}

void AchievementToast::OnDestroy() {
    refreshed_ = {};
    completed_ = {};
    if (timers_) timers_->Cancel(hideTimer_);
    hideTimer_.reset();
}

void AchievementToast::OnRefresh(const RefreshAchievementsSignal& signal) {
    // The ids are copied: a claim elsewhere may refresh again while they are shown.
    const auto ids = signal.AchievementIds;
    // A progress toast may replace another, so when several ids qualify the last one stays
    // visible.
    for (const auto& id : ids) ShowStatus(id, false);
}

bool AchievementToast::IsProgressStep(int updateInterval, std::int64_t current, std::int64_t max,
                                      Data::AchievementStatus status) {
    // With a step of 5 and a goal of 20, progress 10 toasts, 12 does not (12 % 5 is 2), and 20
    // does not because current must be below max. Testing for 0 first also keeps the modulo from
    // dividing by zero.
    if (current < 1 || updateInterval == 0) return false;
    if (updateInterval != -1 && (updateInterval < 0 || current % updateInterval != 0)) return false;
    if (status == Data::AchievementStatus::Completed) return false;
    return current < max;
}

void AchievementToast::ShowStatus(const std::string& id, bool isNewlyCompleted) {
    if (!achievementSet_ || !tracker_) return;
    const auto* achievement = achievementSet_->GetAchievement(id);
    if (!achievement || achievement->Category == Data::AchievementCategory::Event) return;
    if (!achievement->ParentId.empty()) {
        std::int64_t c = 0, m = 0;
        if (tracker_->GetProgress(achievement->ParentId, c, m) != Data::AchievementStatus::Claimed) return;
    }
    std::int64_t current = 0, max = 0;
    const auto status = tracker_->GetProgress(id, current, max);
    if (current == 0 && max == 0) return;
    if (status == Data::AchievementStatus::Claimed || status == Data::AchievementStatus::Blocked) {
        // A claim made elsewhere arrives as a refresh with status Claimed and closes the toast if
        // it shows that same id.
        if (status == Data::AchievementStatus::Claimed && isShowing_ && currentId_ == id) Hide();
        return;
    }
    if (isNewlyCompleted) {
        // Passing max for both figures makes the text and bar read full whatever the tracker
        // counted. This path skips the step and replacement checks below, so a newly completed
        // achievement takes over from any toast.
        ConfigureToast(*achievement, status, max, max);
        return;
    }
    if (!IsProgressStep(achievement->UpdateInterval, current, max, status)) return;
    // A reached achievement on show keeps its place until claimed or timed out.
    if (isShowing_ && isComplete_) return;
    ConfigureToast(*achievement, status, current, max);
}

void AchievementToast::ConfigureToast(const Data::AchievementDataBase& achievement, Data::AchievementStatus status,
                                      std::int64_t current, std::int64_t max) {
    currentId_ = achievement.AchievementId;
    isShowing_ = true;
    const bool complete = status == Data::AchievementStatus::Completed || current >= max;
    isComplete_ = complete;
    // Progress can pass the goal: 12 of 10 is shown as 10/10.
    shownCurrent_ = std::min(current, max);
    if (auto* panel = Panel.Get()) panel->SetActive(true);
    if (timers_) {
        // The previous timer must go first, or it would hide the new content early: a progress
        // toast put up 2 seconds ago with a 3 second duration would close this one after 1 second.
        timers_->Cancel(hideTimer_);
        Engine::Ref<AchievementToast> self = SelfRef<AchievementToast>();
        hideTimer_ = timers_->Register(complete ? ClaimDuration : DisplayDuration, [self]() {
            if (auto* toast = self.Get()) toast->Hide();
        });
    }
    // The game data names its sprites by atlas folder ("Ui/Trophy").
    const std::string trophy = gameData_ ? Tasks::SpriteAddress(gameData_->BaseTrophy) : std::string();
    if (auto* t = TitleText.Get()) t->text = Text(achievement.Name);
    if (auto* t = DescText.Get()) t->text = Text(achievement.Description);
    if (auto* t = ProgressText.Get()) t->text = std::to_string(shownCurrent_) + "/" + std::to_string(max);
    if (auto* fill = ProgressFill.Get())
        fill->fillAmount =
            max > 0
                ? std::clamp(static_cast<float>(static_cast<double>(current) / static_cast<double>(max)), 0.0f, 1.0f)
                : 0.0f;
    if (auto* badge = BadgeImage.Get())
        badge->sprite = complete && !achievement.BadgeIcon.empty() ? achievement.BadgeIcon : trophy;
    if (auto* claim = ClaimButton.Get()) claim->SetActive(complete);
    const auto* rewards = achievement.Reward();
    const bool hasReward = rewards && !rewards->empty();
    if (auto* t = RewardQuantityText.Get()) {
        // Only the first reward is drawn, here and for the icon; an amount of zero or less leaves
        // the label blank.
        const int amount = hasReward ? AchievementListView::RewardAmountOf(rewards->front()) : 0;
        t->text = amount > 0 ? std::to_string(amount) : "";
    }
    auto* icon = RewardIcon.Get();
    if (!icon || !hasReward || !rewardInfo_) return;
    Engine::Ref<AchievementToast> self = SelfRef<AchievementToast>();
    // The sprite callback can run after this method returns. By then the toast may be destroyed or
    // show another achievement, so it checks alive, self and the id before it touches the icon; a
    // late sprite for one achievement never lands on the next.
    std::weak_ptr<int> alive = alive_;
    const std::string id = currentId_;
    try {
        icon->sprite =
            rewardInfo_->GetRewardSpriteOrPlaceholder(rewards->front(), [self, alive, id](const std::string& s) {
                if (alive.expired()) return;
                auto* toast = self.Get();
                if (!toast || toast->currentId_ != id) return;
                if (auto* image = toast->RewardIcon.Get()) image->sprite = s;
            });
    } catch (const std::exception& e) {
        Engine::Log::Warning("[AchievementToast] no reward icon for " + id + ": " + e.what());
    }
}

void AchievementToast::Hide() {
    if (!isShowing_) return;
    // currentId_ and isComplete_ keep their last values, so they describe the screen only while
    // isShowing_ is true.
    isShowing_ = false;
    if (timers_) timers_->Cancel(hideTimer_);
    hideTimer_.reset();
    if (auto* panel = Panel.Get()) panel->SetActive(false);
}

void AchievementToast::Claim() {
    if (!isShowing_ || currentId_.empty() || !signals_) return;
    AchievementClaimedCommand::Signal claim;
    claim.Achievement = currentId_;
    Engine::Ref<AchievementToast> self = SelfRef<AchievementToast>();
    // The toast is not hidden before the claim succeeds; until then it stays up for the rest of
    // its time. If the timer ran out first, Hide returns at its isShowing_ check.
    claim.OnSuccess = [self]() {
        if (auto* toast = self.Get()) toast->Hide();
    };
    signals_->Fire(claim);
}

}  // namespace Pebblefen::Achievements
