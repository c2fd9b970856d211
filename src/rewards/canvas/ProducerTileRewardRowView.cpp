/*
 * Draws one tier row and plays its claim and unlock animations. Bind fills the widgets and sets
 * the flags from which ApplyAnimatorState draws the resting look. PlayClaim and TriggerUnlock only
 * start an animation; Update ticks it, and at its end the flag changes, the look is redrawn and
 * the completion callback runs. Bind clears those callbacks, so they must be set after it.
 */
#include "rewards/canvas/ProducerTileRewardRowView.h"

#include <exception>

#include "platform/base/Log.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Text.h"
#include "rewards/PlayerRankBarReward.h"
#include "rewards/RewardInfo.h"
#include "ui/binding/BindingContext.h"

namespace Pebblefen::Rewards::Canvas {

PF_INJECTABLE_COMPONENT(ProducerTileRewardRowView, "ProducerTileRewardRowView",
                        .Field("RewardsContainer", &ProducerTileRewardRowView::RewardsContainer)
                            .Field("Level", &ProducerTileRewardRowView::Level));

void ProducerTileRewardRowView::Construct(Di::Optional<RewardInfo> info, Di::Optional<Ui::BindingContext> copies) {
    rewardInfo = info.Shared();
    copies_ = copies.Shared();
}

void ProducerTileRewardRowView::FindParts() {
    auto* owner = Owner();
    if (!owner) return;
    // A reference already set is kept; the lookup by name only fills gaps, so Awake and each Bind
    // can both call this.
    if (!RewardsContainer.Get())
        if (auto* o = owner->Find("Rewards")) RewardsContainer = o->SelfRef();
    if (!Level.Get())
        if (auto* o = owner->Find("Badge/Label"))
            if (auto* t = o->GetComponent<Engine::Text>()) Level = t->SelfRef<Engine::Text>();
}

void ProducerTileRewardRowView::Bind(const RewardListItem& item) {
    FindParts();
    OnClaimAnimationComplete = {};
    OnUnlockAnimationComplete = {};
    if (auto* t = Level.Get()) t->text = std::to_string(item.Level);
    BindRewards(item.Rewards);
    isLocked = item.IsLocked;
    isCompleted = item.IsClaimed;
    ApplyAnimatorState();
}

void ProducerTileRewardRowView::BindRewards(const std::vector<Data::RewardData>& rewards) {
    auto* container = RewardsContainer.Get();
    if (!container) return;
    // The container is scanned once. Copies made below are added to slots directly, and a second
    // scan would list known widgets again.
    if (!slotsCollected_) {
        slotsCollected_ = true;
        for (const auto& child : container->Children())
            if (auto* widget = child->GetComponent<PlayerRankBarReward>())
                slots.push_back(widget->SelfRef<PlayerRankBarReward>());
    }
    if (slots.empty()) return;
    // The list grows and never shrinks: 2 widgets and 5 rewards make 3 copies, and a later bind
    // with 1 reward hides 4 widgets. If copying stops early, the rewards past the last widget are
    // not shown.
    while (slots.size() < rewards.size()) {
        auto* first = slots.front().Get();
        if (!first || !copies_) break;
        try {
            auto& copy = copies_->MakeCopy(*first->Owner(), *container);
            auto* widget = copy.GetComponent<PlayerRankBarReward>();
            if (!widget) break;
            slots.push_back(widget->SelfRef<PlayerRankBarReward>());
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("[ProducerTileRewardRowView] no more reward widgets: ") + e.what());
            break;
        }
    }
    for (std::size_t i = 0; i < slots.size(); ++i) {
        auto* widget = slots[i].Get();
        if (!widget) continue;
        const bool shown = i < rewards.size();
        widget->Owner()->SetActive(shown);
        if (shown) widget->Show(rewards[i], rewardInfo.get());
    }
}

void ProducerTileRewardRowView::ApplyAnimatorState() {
    // isCompleted fills both the completed and the claimed argument, since this row keeps a single
    // flag for the two.
    if (auto* owner = Owner()) TierRowAnimation::ApplyLook(*owner, isLocked, isCompleted, isCompleted, false);
}

void ProducerTileRewardRowView::PlayClaim() {
    if (auto* owner = Owner()) animation_.Play(*owner, "Complete");
}

void ProducerTileRewardRowView::TriggerUnlock() {
    if (auto* owner = Owner()) animation_.Play(*owner, "Unlock");
}

void ProducerTileRewardRowView::Update() {
    auto* owner = Owner();
    if (!owner || !animation_.IsPlaying()) return;
    const std::string ended = animation_.Tick(*owner, GetRuntime().GetTime().deltaTime);
    // These names must match the ones passed to Play, or the end of an animation goes unnoticed
    // here.
    if (ended == "Complete")
        CompleteAnimationComplete();
    else if (ended == "Unlock")
        UnlockAnimationComplete();
}

void ProducerTileRewardRowView::CompleteAnimationComplete() {
    isCompleted = true;
    ApplyAnimatorState();
    // Runs a copy, because the callback may bind this row again and Bind clears the member. The
    // flag and look are already final by then.
    if (auto run = OnClaimAnimationComplete) run();
}

void ProducerTileRewardRowView::UnlockAnimationComplete() {
    isLocked = false;
    ApplyAnimatorState();
    if (auto run = OnUnlockAnimationComplete) run();
}

}  // namespace Pebblefen::Rewards::Canvas
