#pragma once
// The rewards of finishing a player level, paid once. The level views fire
// ExperienceTracker::GrantRewardSignal for each reward slot of the level being completed; the
// level's rewards are one ledger row under the claim key "xplevel:<level>", opened at the first
// slot. Each slot's reward flies from the slot to its place (as its granter flies it: currencies
// of the balance bar through the board effects) and lands, when that flight ends, through the
// ledger in one commit with the grant: across a stop, a second press or a replay of the row, every reward of a
// level is granted exactly once. A landing also grants what comes before it in the row's landing
// order (a box's contents follow the other rewards), so no reward is ever skipped; the row is
// delivered once everything has landed.
#include <memory>
#include <string>
#include <vector>

#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Math.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Data {
class GameData;
}  // namespace Pebblefen::Data

namespace Pebblefen::Rewards {

class RewardGranter;
class RewardLanding;
class RewardLedger;

class LevelUpRewards final : public Di::IInitializable {
public:
    static constexpr const char* Reason = "LevelUp";

    using Deps = Di::Deps<Data::GameData, Di::SignalBus, RewardLedger, RewardLanding, Di::All<RewardGranter>>;
    LevelUpRewards(std::shared_ptr<Data::GameData> gameData, std::shared_ptr<Di::SignalBus> signals,
                   std::shared_ptr<RewardLedger> ledger, std::shared_ptr<RewardLanding> landing,
                   Di::All<RewardGranter> granters);

    // Hears ExperienceTracker::GrantRewardSignal.
    void Initialize() override;
    // An index past the level's rewards does nothing; a type without a granter throws
    // std::runtime_error "No rewarder found for type {0}" and grants nothing.
    void GrantReward(int level, int index, Engine::Vec2 fromPosition);

private:
    RewardGranter& GranterFor(int type) const;
    std::string LevelRow(int level);
    void Land(const std::string& rowId, int index);

    std::shared_ptr<Data::GameData> gameData_;
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<RewardLedger> ledger_;
    std::shared_ptr<RewardLanding> landing_;
    std::vector<std::shared_ptr<RewardGranter>> granters_;
    Di::Subscription subscription_;
};

}  // namespace Pebblefen::Rewards
