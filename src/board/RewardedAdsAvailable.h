#pragma once
// Whether rewarded ads are offered yet for a placement ("BubblePop", "ProducerRush"): the remote
// setting "AdWatchTaskTriggers" names, per placement, the island task that unlocks its ads
// ("BubblePop:Cafe-Zone01-02CafePatio-001ClearDebris,..."). A placement without a task is always
// unlocked; one with a task once that task is completed. A setting that does not parse counts as
// empty (every placement unlocked) and is logged.
#include <memory>
#include <string_view>

#include "platform/di/Deps.h"

namespace Tesk::Core::Save {
template <class T>
class ISaveManager;
}
namespace Pebblefen::Scripts {
class IServerSettings;
}
namespace Pebblefen::Scripts::Data {
class TaskState;
}

namespace Pebblefen::Board {

class RewardedAdsAvailable {
public:
    static constexpr const char* TriggersKey = "AdWatchTaskTriggers";
    using Deps =
        Di::Deps<Scripts::IServerSettings, Di::Optional<Tesk::Core::Save::ISaveManager<Scripts::Data::TaskState>>>;
    RewardedAdsAvailable(std::shared_ptr<Scripts::IServerSettings> settings,
                         Di::Optional<Tesk::Core::Save::ISaveManager<Scripts::Data::TaskState>> tasks = {});

    bool Get(std::string_view placement) const;

private:
    std::shared_ptr<Scripts::IServerSettings> settings_;
    std::shared_ptr<Tesk::Core::Save::ISaveManager<Scripts::Data::TaskState>> tasks_;
};

}  // namespace Pebblefen::Board
