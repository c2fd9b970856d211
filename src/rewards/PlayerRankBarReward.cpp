/*
 * Fills one reward row with a picture and an amount. References set in the template are kept, and
 * empty ones are looked up in named children, both in Awake and again in Show, so a row can be
 * shown before it has awoken.
 */
#include "rewards/PlayerRankBarReward.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "rewards/RewardImage.h"
#include "rewards/RewardInfo.h"

namespace Pebblefen::Rewards {

PF_COMPONENT(
    PlayerRankBarReward, "PlayerRankBarReward",
    .Field("RewardImage", &PlayerRankBarReward::RewardImage).Field("RewardText", &PlayerRankBarReward::RewardText));

void PlayerRankBarReward::FindParts() {
    auto* owner = Owner();
    if (!owner) return;
    // A missing child, or one without the component, leaves the reference empty, and Show then
    // skips that part.
    if (!RewardImage.Get())
        if (auto* icon = owner->Find("Icon"))
            if (auto* image = icon->GetComponent<Rewards::RewardImage>())
                RewardImage = image->SelfRef<Rewards::RewardImage>();
    if (!RewardText.Get())
        if (auto* amount = owner->Find("Amount"))
            if (auto* text = amount->GetComponent<Engine::Text>()) RewardText = text->SelfRef<Engine::Text>();
}

void PlayerRankBarReward::Show(const Data::RewardData& reward, const RewardInfo* rewardInfo) {
    FindParts();
    if (auto* image = RewardImage.Get()) image->SetReward(reward);
    if (auto* text = RewardText.Get()) text->text = rewardInfo ? rewardInfo->GetRewardAmount(reward) : std::string();
}

}  // namespace Pebblefen::Rewards
