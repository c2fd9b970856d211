/*
 * Draws one row of a tier list from separate locked, completed and claimed flags and animates the
 * steps between them. Bind sets all three and clears the completion callbacks, so callers set
 * those afterwards. Update ticks the running animation and passes its end to the matching handler.
 * The flags change at different moments: completed before its animation starts, locked after its
 * animation ends, and claimed only through Bind or SetIsClaimed.
 */
#include "rewards/canvas/RewardListItemView.h"

#include "platform/di/InjectorRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Text.h"
#include "rewards/PlayerRankBarReward.h"
#include "rewards/RewardInfo.h"

namespace Pebblefen::Rewards::Canvas {

// Registered apart from the reward popups' list row of the same class name.
PF_INJECTABLE_COMPONENT(RewardListItemView, "TierRewardListItemView",
                        .Field("progressBar", &RewardListItemView::progressBar)
                            .Field("Level", &RewardListItemView::Level)
                            .Field("RewardsContainer", &RewardListItemView::RewardsContainer));

void RewardListItemView::Construct(Di::Optional<RewardInfo> info) { rewardInfo = info.Shared(); }

void RewardListItemView::FindParts() {
    auto* owner = Owner();
    if (!owner) return;
    if (!progressBar.Get())
        if (auto* o = owner->Find("Connector")) progressBar = o->SelfRef();
    if (!RewardsContainer.Get())
        if (auto* o = owner->Find("Rewards")) RewardsContainer = o->SelfRef();
    if (!Level.Get())
        if (auto* o = owner->Find("Badge/Label"))
            if (auto* t = o->GetComponent<Engine::Text>()) Level = t->SelfRef<Engine::Text>();
}

void RewardListItemView::Bind(const RewardListItem& item) {
    FindParts();
    OnClaimAnimationComplete = {};
    OnUnlockAnimationComplete = {};
    if (auto* t = Level.Get()) t->text = std::to_string(item.Level);
    // The connector is shown from level 2 on, so the row of level 1 has none.
    if (auto* bar = progressBar.Get()) bar->SetActive(item.Level > 1);
    BindRewards(item.Rewards);
    isLocked = item.IsLocked;
    isCompleted = item.IsCompleted;
    isClaimed = item.IsClaimed;
    ApplyAnimatorState();
}

void RewardListItemView::BindRewards(const std::vector<Data::RewardData>& rewards) {
    auto* container = RewardsContainer.Get();
    if (!container) return;
    // Counts widgets, not children: a child without a PlayerRankBarReward is left as it is and
    // uses up no reward. With widgets at children 0 and 2, child 2 shows rewards[1]. No widgets
    // are added here, so rewards past the last one are not shown.
    std::size_t i = 0;
    for (const auto& child : container->Children()) {
        auto* widget = child->GetComponent<PlayerRankBarReward>();
        if (!widget) continue;
        const bool shown = i < rewards.size();
        child->SetActive(shown);
        if (shown) widget->Show(rewards[i], rewardInfo.get());
        ++i;
    }
}

void RewardListItemView::ApplyAnimatorState() {
    if (auto* owner = Owner()) TierRowAnimation::ApplyLook(*owner, isLocked, isCompleted, isClaimed, true);
}

void RewardListItemView::SetIsLocked(bool locked) {
    isLocked = locked;
    ApplyAnimatorState();
}

void RewardListItemView::SetIsClaimed(bool claimed) {
    isClaimed = claimed;
    ApplyAnimatorState();
}

void RewardListItemView::TriggerComplete() {
    // Set before the animation starts, so the row already counts as completed while it plays, and
    // also when there is no owner to animate.
    isCompleted = true;
    ApplyAnimatorState();
    if (auto* owner = Owner()) animation_.Play(*owner, "Complete");
}

void RewardListItemView::TriggerUnlock() {
    if (auto* owner = Owner()) animation_.Play(*owner, "Unlock");
}

void RewardListItemView::TriggerClaim() {
    if (auto* owner = Owner()) animation_.Play(*owner, "Claim");
}

void RewardListItemView::Update() {
    auto* owner = Owner();
    if (!owner || !animation_.IsPlaying()) return;
    const std::string ended = animation_.Tick(*owner, GetRuntime().GetTime().deltaTime);
    // Each name must equal the one its trigger passes to Play.
    if (ended == "Claim")
        ClaimAnimationComplete();
    else if (ended == "Unlock")
        UnlockAnimationComplete();
    else if (ended == "Complete")
        CompleteAnimationComplete();
}

void RewardListItemView::ClaimAnimationComplete() {
    // Leaves isClaimed alone; a listener that wants the claimed look calls SetIsClaimed. The
    // callback is copied first because it may rebind the row, which clears the member.
    if (auto run = OnClaimAnimationComplete) run();
}

void RewardListItemView::UnlockAnimationComplete() {
    // Unlocks and redraws before the callback, so the listener finds the row in its new state.
    SetIsLocked(false);
    if (auto run = OnUnlockAnimationComplete) run();
}

}  // namespace Pebblefen::Rewards::Canvas
