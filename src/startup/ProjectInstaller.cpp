/*
 * Both installers pass the same Subsystems() list to InstallSubsystems and differ only in the
 * level they name, so a new service belongs in a subsystem's install function, not here.
 */
#include "startup/ProjectInstaller.h"

#include "platform/di/Container.h"
#include "platform/di/InstallerRegistry.h"
#include "startup/Subsystems.h"

namespace Pebblefen::Startup {

using Framework::Core::InstallLevel;

void ProjectInstaller::InstallBindings(Di::Container& c) {
    Framework::Core::InstallSubsystems(Subsystems(), InstallLevel::Project, c);
}

void BootstrapInstaller::InstallBindings(Di::Container& c) {
    Framework::Core::InstallSubsystems(Subsystems(), InstallLevel::Bootstrap, c);
}

PF_INSTALLER(ProjectInstaller, "ProjectInstaller");
PF_INSTALLER(BootstrapInstaller, "BootstrapInstaller");

}  // namespace Pebblefen::Startup
