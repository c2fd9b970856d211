/*
 * Passes the subsystem table to InstallSubsystems at the user-interface level, so this scene's
 * bindings are changed in the subsystems' descriptors, not here.
 */
#include "startup/UserInterfaceInstaller.h"

#include "platform/di/Container.h"
#include "platform/di/InstallerRegistry.h"
#include "startup/Subsystems.h"

namespace Pebblefen::Startup {

void UserInterfaceInstaller::InstallBindings(Di::Container& c) {
    Framework::Core::InstallSubsystems(Subsystems(), Framework::Core::InstallLevel::UserInterface, c);
}

PF_INSTALLER(UserInterfaceInstaller, "UserInterfaceInstaller");

}  // namespace Pebblefen::Startup
