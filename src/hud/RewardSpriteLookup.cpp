/*
 * Hands each reward to the shared RewardInfo and returns its immediate reward sprite, keeping no
 * lookup table or cache here.
 */
#include "hud/RewardSpriteLookup.h"

#include "rewards/RewardInfo.h"

namespace Pebblefen::Hud {

RewardSpriteLookup::RewardSpriteLookup(std::shared_ptr<Rewards::RewardInfo> rewardInfo)
    : rewardInfo_(std::move(rewardInfo)) {}

std::string RewardSpriteLookup::GetRewardSprite(const Data::RewardData& reward) const {
    return rewardInfo_->GetImmediateRewardSprite(reward);
}

}  // namespace Pebblefen::Hud
