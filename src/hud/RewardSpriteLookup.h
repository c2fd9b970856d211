#pragma once
// The widgets' reward sprites (event buttons) from the rewards' RewardInfo.
#include <memory>

#include "platform/di/Deps.h"
#include "ui/IRewardSpriteLookup.h"

namespace Pebblefen::Rewards {
class RewardInfo;
}  // namespace Pebblefen::Rewards

namespace Pebblefen::Hud {

class RewardSpriteLookup final : public Ui::IRewardSpriteLookup {
public:
    using Interfaces = Di::Interfaces<Ui::IRewardSpriteLookup>;
    using Deps = Di::Deps<Rewards::RewardInfo>;
    explicit RewardSpriteLookup(std::shared_ptr<Rewards::RewardInfo> rewardInfo);
    std::string GetRewardSprite(const Data::RewardData& reward) const override;

private:
    std::shared_ptr<Rewards::RewardInfo> rewardInfo_;
};

}  // namespace Pebblefen::Hud
