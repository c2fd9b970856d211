#pragma once
// Stands in for the achievement system's start until that system exists: announces
// AchievementsInitializedSignal once, when the game scene's services have started.
#include <memory>

#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"

namespace Di {
class SignalBus;
}

namespace Pebblefen::Rewards {

class AchievementsStandIn final : public Di::IInitializable {
public:
    using Deps = Di::Deps<Di::SignalBus>;
    explicit AchievementsStandIn(std::shared_ptr<Di::SignalBus> signals) : signals_(std::move(signals)) {}

    void Initialize() override;

private:
    std::shared_ptr<Di::SignalBus> signals_;
};

}  // namespace Pebblefen::Rewards
