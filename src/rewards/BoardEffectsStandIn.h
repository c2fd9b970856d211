#pragma once
// Until the board effects fly currency and objects to the balance bar: every flight arrives at
// once, so what waits for its arrival is granted.
#include <memory>

#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"

namespace Di {
class SignalBus;
}

namespace Pebblefen::Rewards {

class BoardEffectsStandIn {
public:
    using Deps = Di::Deps<Di::SignalBus>;
    explicit BoardEffectsStandIn(std::shared_ptr<Di::SignalBus> signals);

private:
    Di::Subscription currency_;
    Di::Subscription object_;
};

}  // namespace Pebblefen::Rewards
