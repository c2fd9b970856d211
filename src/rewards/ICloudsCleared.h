#pragma once
// The island's cloud cover has dissolved after a world load: the island is visible. The world
// (which builds on the rewards) implements it over its cloud spawner's cleared signal.
#include <functional>

#include "platform/di/Subscription.h"

namespace Pebblefen::Rewards {

class ICloudsCleared {
public:
    virtual ~ICloudsCleared() = default;
    // `handler` runs each time the clouds clear, until the subscription is dropped.
    virtual Di::Subscription OnCloudsCleared(std::function<void()> handler) = 0;
};

}  // namespace Pebblefen::Rewards
