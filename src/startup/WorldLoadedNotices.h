#pragma once
// Tells the game data's services (the cloud-save policy) when a world has loaded: the world
// loader's FinishedLoading signal, for a layer that can't name it.
#include <functional>
#include <memory>

#include "data/cloud/IWorldLoaded.h"
#include "platform/di/Deps.h"

namespace Di {
class SignalBus;
}

namespace Pebblefen::Startup {

class WorldLoadedNotices final : public Data::IWorldLoaded {
public:
    using Deps = Di::Deps<Di::SignalBus>;
    using Interfaces = Di::Interfaces<Data::IWorldLoaded>;
    explicit WorldLoadedNotices(std::shared_ptr<Di::SignalBus> signals);

    Di::Subscription OnWorldLoaded(std::function<void()> handler) override;

private:
    std::shared_ptr<Di::SignalBus> signals_;
};

}  // namespace Pebblefen::Startup
