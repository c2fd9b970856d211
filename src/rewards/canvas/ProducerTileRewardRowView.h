#pragma once
// One tier row of a producer-tile window: the tier's rewards on the row's PlayerRankBarReward
// widgets, which it grows (copies of the first, kept for the next bind) when a tier pays more
// rewards than it has widgets, and its look: locked, claimed (for this row the completed look
// means claimed). The window's claim plays "Complete"; the claim is sent when it ends.
//
// Template fields: "RewardsContainer" (unset, the child "Rewards"), "Level" (optional, a Text;
// unset, "Badge/Label"). The first reward widget carries the ListItemTemplate its copies are made
// from.
#include <functional>
#include <memory>
#include <vector>

#include "platform/di/Deps.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "rewards/RewardListItem.h"
#include "rewards/canvas/TierRowAnimation.h"
#include "ui/binding/IBindable.h"

namespace Engine {
class Text;
}
namespace Pebblefen::Ui {
class BindingContext;
}

namespace Pebblefen::Rewards {
class PlayerRankBarReward;
class RewardInfo;
}  // namespace Pebblefen::Rewards

namespace Pebblefen::Rewards::Canvas {

class ProducerTileRewardRowView : public Engine::Component, public Ui::IBindable<RewardListItem> {
public:
    void Construct(Di::Optional<RewardInfo> rewardInfo, Di::Optional<Ui::BindingContext> copies);
    void Awake() override { FindParts(); }
    void OnEnable() override { ApplyAnimatorState(); }
    void Update() override;

    void Bind(const RewardListItem& item) override;
    void BindRewards(const std::vector<Data::RewardData>& rewards);
    void ApplyAnimatorState();
    void PlayClaim();
    void TriggerUnlock();

    void CompleteAnimationComplete();
    void UnlockAnimationComplete();

    bool IsLocked() const { return isLocked; }
    bool IsCompleted() const { return isCompleted; }
    std::size_t WidgetCount() const { return slots.size(); }

    Engine::Ref<Engine::GameObject> RewardsContainer;
    Engine::Ref<Engine::Text> Level;
    std::function<void()> OnClaimAnimationComplete, OnUnlockAnimationComplete;

private:
    void FindParts();

    std::shared_ptr<RewardInfo> rewardInfo;
    std::shared_ptr<Ui::BindingContext> copies_;
    std::vector<Engine::Ref<PlayerRankBarReward>> slots;
    bool slotsCollected_ = false;
    bool isLocked = false, isCompleted = false;
    TierRowAnimation animation_;
};

}  // namespace Pebblefen::Rewards::Canvas
