/*
 * Installs the subsystem table at the World level, so a binding for the island container belongs
 * in its subsystem's descriptor.
 */
#include "startup/WorldInstaller.h"

#include "platform/di/Container.h"
#include "platform/di/InstallerRegistry.h"
#include "startup/Subsystems.h"

namespace Pebblefen::Startup {

void WorldInstaller::InstallBindings(Di::Container& c) {
    Framework::Core::InstallSubsystems(Subsystems(), Framework::Core::InstallLevel::World, c);
}

PF_INSTALLER(WorldInstaller, "WorldInstaller");

}  // namespace Pebblefen::Startup
