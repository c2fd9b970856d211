#pragma once
// Pays claimed achievements through the reward ledger, once each. Every claim opens a ledger
// row under the achievement's claim key: the event instance's key, or for an achievement of no
// event a key naming when it was reached, so a claim replayed after a crash is refused while the
// same daily achievement reached again on a later day pays again.
//   - From the list, a window or the pass (no data): the ledger's reward popup; the achievement
//     is saved as Claimed before the popup shows, the claim finishes when it closes.
//   - From a tap with its position (the toast, a quest row): each reward flies from there, landed
//     item by item on the row, which is then delivered; the claim finishes at once.
// A key the ledger already holds grants nothing and finishes the claim at once.
#include <any>
#include <functional>
#include <memory>
#include <string>

#include "achievements/framework/IAchievementRewarder.h"
#include "platform/di/Deps.h"
#include "rewards/RewardClaimKeys.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Framework::Core {
class ITimeProvider;
}
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}
namespace Pebblefen::Rewards {
class RewardLanding;
class RewardLedger;
}  // namespace Pebblefen::Rewards

namespace Pebblefen::Achievements {

class AchievementState;
class AchievementSetCache;

class AchievementRewarder final : public IAchievementRewarder {
public:
    using Record = Framework::Data::ISaveManager<AchievementState>;
    using Interfaces = Di::Interfaces<IAchievementRewarder>;
    using Deps = Di::Deps<AchievementSetCache, Di::SignalBus, Rewards::RewardLedger, Rewards::RewardLanding, Record,
                          Framework::Core::ITimeProvider>;

    AchievementRewarder(std::shared_ptr<AchievementSetCache> setCache, std::shared_ptr<Di::SignalBus> signals,
                        std::shared_ptr<Rewards::RewardLedger> ledger, std::shared_ptr<Rewards::RewardLanding> landing,
                        std::shared_ptr<Record> saveData, std::shared_ptr<Framework::Core::ITimeProvider> time);

    void ApplyReward(const std::string& id, const std::any& data, const std::string& reason, const std::string& eventId,
                     const std::string& eventInstanceId, std::function<void()> onComplete) override;

    // The claim key of the achievement now: by event instance, else by its completion time.
    Rewards::RewardClaimKeys::Key_t ClaimKey(const std::string& id, const std::string& eventInstanceId) const;

private:
    std::shared_ptr<AchievementSetCache> setCache_;
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Rewards::RewardLedger> ledger_;
    std::shared_ptr<Rewards::RewardLanding> landing_;
    std::shared_ptr<Record> saveData_;
    std::shared_ptr<Framework::Core::ITimeProvider> time_;
};

}  // namespace Pebblefen::Achievements
