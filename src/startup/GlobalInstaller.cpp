#include "startup/GlobalInstaller.h"

#include "data/DataInstall.h"
#include "platform/di/Container.h"
#include "platform/di/InstallerRegistry.h"
#include "startup/Subsystems.h"

namespace Pebblefen::Startup {

using Framework::Core::InstallLevel;

void PreloadInstaller::InstallBindings(Di::Container& c) {
    c.Install<GlobalInstaller>();
    // The preload scene's own, after the global level.
    Framework::Core::InstallSubsystems(Subsystems(), InstallLevel::Preload, c);
}

void GlobalInstaller::InstallBindings(Di::Container& c) {
    // The legacy reset, first of all: an old save folder is reset before any record is read.
    Data::InstallDataResetter(c);
    Framework::Core::InstallSubsystems(Subsystems(), InstallLevel::Global, c);
}

PF_INSTALLER(PreloadInstaller, "PreloadInstaller");
PF_INSTALLER(GlobalInstaller, "GlobalInstaller");

}  // namespace Pebblefen::Startup
