#pragma once
// One reward of a tier row: its picture and its amount.
//
// Template fields: "RewardImage" (a RewardImage) and "RewardText" (a Text); unset, the children
// "Icon" and "Amount" are used.
#include "data/RewardData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Text;
}

namespace Pebblefen::Rewards {

class RewardImage;
class RewardInfo;

class PlayerRankBarReward : public Engine::Component {
public:
    void Awake() override { FindParts(); }
    void FindParts();
    // Shows the reward's picture and its amount (none without the reward information).
    void Show(const Data::RewardData& reward, const RewardInfo* rewardInfo);

    Engine::Ref<Rewards::RewardImage> RewardImage;
    Engine::Ref<Engine::Text> RewardText;
};

}  // namespace Pebblefen::Rewards
