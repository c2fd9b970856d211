#pragma once
// The player's level-up and the rewards of finishing a level, paid once. A level view asks for
// the level-up once (LevelUpRequestSignal, with where its reward rows are); this service pays
// every reward of the level being completed, then, a frame and a second later, fires
// ExperienceTracker::LevelUpSignal, which raises the level. The view only shows it: no view starts
// a grant. The level's rewards are one ledger row under the claim key "xplevel:<level>", opened
// at the first reward. Each slot's reward flies from the slot to its place (as its granter flies it: currencies
// of the balance bar through the board effects) and lands, when that flight ends, through the
// ledger in one commit with the grant: across a stop, a second press or a replay of the row, every reward of a
// level is granted exactly once. A landing also grants what comes before it in the row's landing
// order (a box's contents follow the other rewards), so no reward is ever skipped; the row is
// delivered once everything has landed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/async/Task.h"

#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Math.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class Runtime;
}  // namespace Engine
namespace Pebblefen::Data {
class GameData;
}  // namespace Pebblefen::Data

namespace Pebblefen::Rewards {

class ExperienceTracker;
class RewardGranter;
class RewardLanding;
class RewardLedger;

class LevelUpRewards final : public Di::IInitializable {
public:
    static constexpr const char* Reason = "LevelUp";

    // A level view's level-up button: the positions of its rows in order, where the level's
    // rewards fly from (rows past the rewards, the storage slots, fly nothing).
    struct LevelUpRequestSignal {
        std::vector<Engine::Vec2> RowPositions;
        // Told at once whether the level-up started (false: one is running or the points fall
        // short), so the asking view never waits for a level-up that will not come.
        std::function<void(bool)> OnStarted;
    };

    using Deps = Di::Deps<Data::GameData, Di::SignalBus, RewardLedger, RewardLanding, Di::All<RewardGranter>,
                          ExperienceTracker, Engine::Runtime>;
    LevelUpRewards(std::shared_ptr<Data::GameData> gameData, std::shared_ptr<Di::SignalBus> signals,
                   std::shared_ptr<RewardLedger> ledger, std::shared_ptr<RewardLanding> landing,
                   Di::All<RewardGranter> granters, std::shared_ptr<ExperienceTracker> experience,
                   std::shared_ptr<Engine::Runtime> runtime);

    // Hears LevelUpRequestSignal.
    void Initialize() override;
    // Nothing while a level-up runs or while the points are short of the level's requirement.
    // Otherwise every reward of the current level is paid (GrantReward), each flying from its
    // row (a reward without a row from the first one), and a frame and a second later
    // ExperienceTracker::LevelUpSignal raises the level. True when it started.
    bool LevelUp(const std::vector<Engine::Vec2>& rowPositions);
    bool IsLevellingUp() const { return levellingUp_; }
    // An index past the level's rewards does nothing; a type without a granter throws
    // std::runtime_error "No rewarder found for type {0}" and grants nothing.
    void GrantReward(int level, int index, Engine::Vec2 fromPosition);

private:
    RewardGranter& GranterFor(int type) const;
    std::string LevelRow(int level);
    void Land(const std::string& rowId, int index);
    Async::Task<void> RaiseLevel();

    std::shared_ptr<Data::GameData> gameData_;
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<RewardLedger> ledger_;
    std::shared_ptr<RewardLanding> landing_;
    std::vector<std::shared_ptr<RewardGranter>> granters_;
    std::shared_ptr<ExperienceTracker> experience_;
    std::shared_ptr<Engine::Runtime> runtime_;
    Di::Subscription subscription_;
    bool levellingUp_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // the level rise's chain ends with the service
};

}  // namespace Pebblefen::Rewards
