#pragma once
// Whether rewarded ads are offered yet for a placement ("BubblePop", "ProducerRush"): the remote
// setting "AdWatchTaskTriggers" names, per placement, the island task that unlocks its ads
// ("BubblePop:Cafe-Zone01-02CafePatio-001ClearDebris,..."), read once when the service starts. A
// placement without a task is always unlocked; one with a task once that task is completed. A
// setting that does not parse counts as empty (every placement unlocked) and is logged.
//
// One instance for the whole game, bound with the ad layer's services.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/di/Deps.h"
#include "rewards/IRewardedAdGate.h"

namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Core {
class IServerSettings;
}  // namespace Pebblefen::Core
namespace Pebblefen::Data {
class TaskState;
}  // namespace Pebblefen::Data

namespace Pebblefen::Board {

class RewardedAdsAvailable final : public Rewards::IRewardedAdGate {
public:
    using Interfaces = Di::Interfaces<Rewards::IRewardedAdGate>;
    static constexpr const char* TriggersKey = "AdWatchTaskTriggers";
    using Deps = Di::Deps<Core::IServerSettings, Framework::Data::ISaveManager<Data::TaskState>>;
    RewardedAdsAvailable(std::shared_ptr<Core::IServerSettings> settings,
                         std::shared_ptr<Framework::Data::ISaveManager<Data::TaskState>> tasks = {});

    bool Get(std::string_view placement) const override;

private:
    std::shared_ptr<Core::IServerSettings> settings_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::TaskState>> tasks_;
    std::map<std::string, std::string> triggers_;
};

}  // namespace Pebblefen::Board
