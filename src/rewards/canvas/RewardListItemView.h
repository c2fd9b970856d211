#pragma once
// One tier row of a reward-track window: the tier number, the connector to the tier below (shown
// from tier 2 on), the tier's rewards on the row's PlayerRankBarReward widgets (rewards beyond
// them are not shown) and its look: locked, reached, claimed. The window fires "Claim" on the row
// when the player claims the tier; the claim is sent when that animation ends.
//
// Template fields: "progressBar" (the connector; unset, the child "Connector"), "Level" (a Text;
// unset, "Badge/Label"), "RewardsContainer" (unset, "Rewards").
#include <functional>

#include "platform/di/Deps.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "rewards/RewardListItem.h"
#include "rewards/canvas/TierRowAnimation.h"
#include "ui/binding/IBindable.h"

namespace Engine {
class Text;
}

namespace Pebblefen::Rewards {
class RewardInfo;
}

namespace Pebblefen::Rewards::Canvas {

class RewardListItemView : public Engine::Component, public Ui::IBindable<RewardListItem> {
public:
    void Construct(Di::Optional<RewardInfo> rewardInfo);
    void Awake() override { FindParts(); }
    void OnEnable() override { ApplyAnimatorState(); }
    void Update() override;

    void Bind(const RewardListItem& item) override;
    void BindRewards(const std::vector<Data::RewardData>& rewards);
    void ApplyAnimatorState();
    void SetIsLocked(bool locked);
    void SetIsClaimed(bool claimed);
    void TriggerComplete();
    void TriggerUnlock();
    // Fires "Claim" (the window's claim of this tier).
    void TriggerClaim();

    // The ends of the row's animations.
    void ClaimAnimationComplete();
    void UnlockAnimationComplete();
    void CompleteAnimationComplete() {}

    bool IsLocked() const { return isLocked; }
    bool IsCompleted() const { return isCompleted; }
    bool IsClaimed() const { return isClaimed; }

    Engine::Ref<Engine::GameObject> progressBar, RewardsContainer;
    Engine::Ref<Engine::Text> Level;
    std::function<void()> OnClaimAnimationComplete, OnUnlockAnimationComplete;

private:
    void FindParts();

    std::shared_ptr<RewardInfo> rewardInfo;
    bool isLocked = false, isCompleted = false, isClaimed = false;
    TierRowAnimation animation_;
};

}  // namespace Pebblefen::Rewards::Canvas
