#pragma once
// Until the gem shop exists: a request to open it tells the player, in a message, that more gems
// are needed.
#include <memory>

#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"

namespace Di {
class SignalBus;
}

namespace Pebblefen::Rewards {

class GemShopStandIn {
public:
    static constexpr const char* NotEnoughGemsKey = "NOT_ENOUGH_GEMS";
    using Deps = Di::Deps<Di::SignalBus>;
    explicit GemShopStandIn(std::shared_ptr<Di::SignalBus> signals);

private:
    std::shared_ptr<Di::SignalBus> signals_;
    Di::Subscription subscription_;
};

}  // namespace Pebblefen::Rewards
