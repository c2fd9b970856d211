#include "startup/WorldInstaller.h"

#include "core/CoreInstall.h"
#include "data/DataInstall.h"
#include "orders/OrdersInstall.h"
#include "platform/di/Container.h"
#include "platform/di/InstallerRegistry.h"
#include "rewards/RewardsInstall.h"
#include "tasks/TasksInstall.h"
#include "world/WorldInstall.h"

namespace Pebblefen::Startup {

void WorldInstaller::InstallBindings(Di::Container& c) {
    Core::InstallWorld(c);     // the debug installer
    Data::InstallWorld(c);     // the island's records, in the current land's slot
    World::InstallWorld(c);    // the island's clouds
    Rewards::InstallWorld(c);  // the island's play time
    Orders::InstallWorld(c);   // steps 6 to 8: the order generators, their handler, the order service
    Tasks::InstallWorld(c);    // the island's task markers, last: they reach every service above
}

PF_INSTALLER(WorldInstaller, "WorldInstaller");

}  // namespace Pebblefen::Startup
