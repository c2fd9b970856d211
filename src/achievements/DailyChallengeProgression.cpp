/*
 * Builds the milestone markers and the final rewards, computes the bar's fill and asks for claims
 * when milestones are completed. SetData creates the objects once and keeps the ids in order;
 * until Clear runs, later calls just replace the services and callbacks. UpdateProgress and
 * CheckRewards read the tracker anew through Read on each call and so depend on SetData having
 * run. The granted flag of a marker and finalGranted_ keep repeated checks from asking again for a
 * claim already requested.
 */
#include "achievements/DailyChallengeProgression.h"

#include <algorithm>

#include "achievements/framework/AchievementSetCache.h"
#include "achievements/framework/AchievementTracker.h"
#include "platform/base/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/RewardInfo.h"

namespace Pebblefen::Achievements {

using Data::AchievementStatus;

PF_COMPONENT(DailyChallengeReward, "DailyChallengeReward",
             .Field("PointAmount", &DailyChallengeReward::PointAmount)
                 .Field("RewardAmount", &DailyChallengeReward::RewardAmount)
                 .Field("Icon", &DailyChallengeReward::Icon)
                 .Field("grantedMark", &DailyChallengeReward::grantedMark));

PF_COMPONENT(
    DailyChallengeFinalReward, "DailyChallengeFinalReward",
    .Field("RewardAmount", &DailyChallengeFinalReward::RewardAmount).Field("Icon", &DailyChallengeFinalReward::Icon));

PF_COMPONENT(DailyChallengeProgression, "DailyChallengeProgression",
             .Field("intermediateRewards", &DailyChallengeProgression::intermediateRewards)
                 .Field("finalRewards", &DailyChallengeProgression::finalRewards)
                 .Field("finalRewardIcon", &DailyChallengeProgression::finalRewardIcon)
                 .Field("progressFill", &DailyChallengeProgression::progressFill)
                 .Field("finalRewardText", &DailyChallengeProgression::finalRewardText)
                 .Field("progressText", &DailyChallengeProgression::progressText));

namespace {

// Claimed counts as reached too, otherwise the bar would fall back once a milestone's reward was
// taken.
bool Reached(AchievementStatus s) { return s == AchievementStatus::Completed || s == AchievementStatus::Claimed; }

// Gives the part of the way from one milestone to the next: 30 between 20 and 60 is 0.25. Targets
// that do not rise would divide by zero or less, so they give 1 once the value is at the target
// and 0 before.
float Share(std::int64_t value, std::int64_t from, std::int64_t to) {
    if (to <= from) return value >= to ? 1.0f : 0.0f;
    return std::clamp(static_cast<float>(value - from) / static_cast<float>(to - from), 0.0f, 1.0f);
}

std::string TargetOf(const Data::AchievementDataBase& definition) {
    const auto* stat = dynamic_cast<const Data::AchievementStatDataLong*>(&definition);
    return stat ? std::to_string(stat->TargetAmount) : std::string();
}

}  // namespace

// Keeps flag and mark in step; CheckRewards goes by the flag, which is set even when the template
// has no mark.
void DailyChallengeReward::SetGranted(bool granted) {
    isRewardGranted = granted;
    if (auto* mark = grantedMark.Get()) mark->SetActive(granted);
}

// Every milestone gets an equal stretch of the bar, whatever its points. With markers at 10, 20
// and 40 and a final at 80, a segment is 0.25; at 15 points the first is full and the second half
// full, which gives 0.375.
DailyChallengeProgression::Bar DailyChallengeProgression::Compute(const std::vector<Step>& markers,
                                                                  const std::optional<Step>& final) {
    Bar bar;
    const float segment = 1.0f / static_cast<float>(markers.size() + 1);
    std::int64_t previous = 0;
    bool allReached = true;
    for (const auto& m : markers) {
        if (Reached(m.Status)) {
            bar.Value += segment;
            previous = m.Max;
            continue;
        }
        bar.Value += segment * Share(m.Current, previous, m.Max);
        allReached = false;
        // The first unreached marker ends the fill, so markers after it add nothing, whatever
        // their status.
        break;
    }
    if (final) {
        // A claimed final milestone shows its full target whatever the current count says. The
        // number is set even when the fill has stopped at an earlier marker.
        bar.Shown = final->Status == AchievementStatus::Claimed ? final->Max : final->Current;
        // Without markers there is one segment of length 1, and the final milestone alone fills
        // the bar: 20 of 80 gives 0.25.
        if (allReached) bar.Value += segment * Share(bar.Shown, previous, final->Max);
    }
    // Summing float segments can end slightly above 1, so the result is clamped.
    bar.Value = std::clamp(bar.Value, 0.0f, 1.0f);
    return bar;
}

// GetProgress returns the status and writes the two counts into the step; without a tracker the
// step keeps its defaults.
DailyChallengeProgression::Step DailyChallengeProgression::Read(const std::string& id) const {
    Step step;
    if (services_.Tracker) step.Status = services_.Tracker->GetProgress(id, step.Current, step.Max);
    return step;
}

void DailyChallengeProgression::SetData(const std::vector<std::string>& milestones,
                                        const DailyChallengeRowServices& services,
                                        DailyChallengeClaimAction onClaimReward,
                                        std::function<void(const std::string&)> onClaimFinalReward) {
    services_ = services;
    onClaimReward_ = std::move(onClaimReward);
    onClaimFinalReward_ = std::move(onClaimFinalReward);
    // The ids are not compared with those already shown, so a caller with other milestones must
    // call Clear first, as the window does for a new instance.
    if (isInitialized_ || milestones.empty() || !services.Set) return;
    auto* row = intermediateRewards.Get();
    // Markers in milestone order, before the layout's own last child.
    for (std::size_t i = 0; i + 1 < milestones.size(); ++i) {
        const auto* definition = services.Set->GetAchievement(milestones[i]);
        Engine::Ref<DailyChallengeReward> marker;
        if (row) {
            auto& made = GetRuntime().Scenes().Instantiate(DailyChallengeReward::Template, row, {});
            made.GetTransform().localScale = {1, 1};
            made.SetName("Milestone" + std::to_string(i + 1));
            // Index i puts the markers in front in milestone order and pushes the layout's end
            // piece to the back, where Clear expects it.
            made.SetSiblingIndex(i);
            if (auto* component = made.GetComponent<DailyChallengeReward>()) {
                marker = component->SelfRef<DailyChallengeReward>();
                const auto* rewards = definition ? definition->Reward() : nullptr;
                // A marker has room for one reward and shows the first; the check for an empty
                // list must come before front().
                if (rewards && !rewards->empty()) {
                    ShowRewardPicture(component->Icon.Get(), rewards->front(), services.RewardInfo);
                    if (auto* text = component->RewardAmount.Get(); text && services.RewardInfo)
                        text->text = services.RewardInfo->GetRewardAmount(rewards->front());
                }
                if (auto* text = component->PointAmount.Get(); text && definition) text->text = TargetOf(*definition);
                // Starts unmarked; the next CheckRewards sets the mark from the tracker's status.
                component->SetGranted(false);
            }
        }
        // Recorded even when no marker object was made, so the bar and the claims do not depend on
        // the row being there.
        progressAchievements_.emplace_back(milestones[i], marker);
    }
    finalAchievement_ = milestones.back();
    finalGranted_ = false;
    if (const auto* definition = services.Set->GetAchievement(finalAchievement_)) {
        // An empty badge name leaves the template's own picture in place.
        if (auto* icon = finalRewardIcon.Get(); icon && !definition->BadgeIcon.empty())
            icon->sprite = definition->BadgeIcon;
        if (auto* text = finalRewardText.Get()) text->text = TargetOf(*definition);
        if (auto* list = finalRewards.Get(); list && definition->Reward())
            for (const auto& reward : *definition->Reward()) {
                auto& made = GetRuntime().Scenes().Instantiate(DailyChallengeFinalReward::Template, list, {});
                made.GetTransform().localScale = {1, 1};
                if (auto* item = made.GetComponent<DailyChallengeFinalReward>()) {
                    ShowRewardPicture(item->Icon.Get(), reward, services.RewardInfo);
                    if (auto* text = item->RewardAmount.Get(); text && services.RewardInfo)
                        text->text = services.RewardInfo->GetRewardAmount(reward);
                }
            }
    }
    isInitialized_ = true;
}

void DailyChallengeProgression::Clear() {
    progressAchievements_.clear();
    finalAchievement_.clear();
    finalGranted_ = false;
    if (auto* row = intermediateRewards.Get()) {
        // Works on a copy of the child list, since destroying children may change the list being
        // walked. The empty check guards pop_back, which is undefined on an empty vector.
        auto children = std::vector(row->Children());
        if (!children.empty()) children.pop_back();  // the layout's own end piece stays
        for (const auto& child : children) GetRuntime().Destroy(*child);
    }
    // This list has no end piece of its own, so all its children go.
    if (auto* list = finalRewards.Get())
        for (const auto& child : std::vector(list->Children())) GetRuntime().Destroy(*child);
    // Lets the next SetData build everything again.
    isInitialized_ = false;
}

void DailyChallengeProgression::UpdateProgress() {
    std::vector<Step> markers;
    // Read in milestone order, because Compute measures each marker from the target of the one
    // before.
    for (const auto& [id, marker] : progressAchievements_) markers.push_back(Read(id));
    std::optional<Step> final;
    if (!finalAchievement_.empty()) final = Read(finalAchievement_);
    const Bar bar = Compute(markers, final);
    if (auto* fill = progressFill.Get()) fill->fillAmount = bar.Value;
    if (auto* text = progressText.Get()) text->text = std::to_string(bar.Shown);
}

void DailyChallengeProgression::CheckRewards() {
    for (auto& [id, marker] : progressAchievements_) {
        auto* shown = marker.Get();
        // A marker that is already granted is skipped, so repeated checks do not ask for its claim
        // again.
        if (shown && shown->isRewardGranted) continue;
        const Step step = Read(id);
        if (step.Status == AchievementStatus::Completed) {
            // Marked before the callback runs, so a check started from within the claim already
            // finds it granted.
            if (shown) shown->SetGranted(true);
            if (onClaimReward_) onClaimReward_(id, shown ? shown->Owner() : nullptr, Reason);
        } else if (shown) {
            // A milestone claimed earlier gets its mark without a new claim, and one still in
            // progress has it removed.
            shown->SetGranted(step.Status == AchievementStatus::Claimed);
        }
    }
    if (finalAchievement_.empty() || finalGranted_) return;
    const Step step = Read(finalAchievement_);
    if (step.Status == AchievementStatus::Completed) {
        // Set before the callback for the same reason as with the markers: the final window is
        // requested once until Clear resets the flag.
        finalGranted_ = true;
        if (onClaimFinalReward_) onClaimFinalReward_(finalAchievement_);
    } else {
        // If it is already claimed, later checks return early; if it is still in progress, the
        // next check reads it again.
        finalGranted_ = step.Status == AchievementStatus::Claimed;
    }
}

}  // namespace Pebblefen::Achievements
