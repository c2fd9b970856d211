#pragma once
// When a world (the user-interface, game-start and island scenes) has finished loading. The
// world loader sits above the game data, so the start-up layer serves this over its own signal.
#include <functional>

#include "platform/di/Subscription.h"

namespace Pebblefen::Data {

class IWorldLoaded {
public:
    virtual ~IWorldLoaded() = default;
    // The handler runs on the main thread after every loaded world until the subscription goes.
    virtual Di::Subscription OnWorldLoaded(std::function<void()> handler) = 0;
};

}  // namespace Pebblefen::Data
