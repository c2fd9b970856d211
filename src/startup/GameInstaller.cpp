/*
 * Fills the scene's container from the Subsystems() list at the Game level, so bindings are chosen
 * there, not here.
 */
#include "startup/GameInstaller.h"

#include "platform/di/Container.h"
#include "platform/di/InstallerRegistry.h"
#include "startup/Subsystems.h"

namespace Pebblefen::Startup {

void GameInstaller::InstallBindings(Di::Container& c) {
    Framework::Core::InstallSubsystems(Subsystems(), Framework::Core::InstallLevel::Game, c);
}

PF_INSTALLER(GameInstaller, "GameInstaller");

}  // namespace Pebblefen::Startup
