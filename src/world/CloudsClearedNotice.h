#pragma once
// Tells the rewards when the island shows: the cloud cover's cleared signal, as the rewards'
// interface (their replay of undelivered rewards waits for it).
#include <functional>
#include <memory>

#include "platform/di/Deps.h"
#include "rewards/ICloudsCleared.h"

namespace Di {
class SignalBus;
}

namespace Pebblefen::World {

class CloudsClearedNotice final : public Rewards::ICloudsCleared {
public:
    using Interfaces = Di::Interfaces<Rewards::ICloudsCleared>;
    using Deps = Di::Deps<Di::SignalBus>;
    explicit CloudsClearedNotice(std::shared_ptr<Di::SignalBus> signals);

    Di::Subscription OnCloudsCleared(std::function<void()> handler) override;

private:
    std::shared_ptr<Di::SignalBus> signals_;
};

}  // namespace Pebblefen::World
