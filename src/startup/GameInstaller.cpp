#include "startup/GameInstaller.h"

#include "core/CoreInstall.h"
#include "data/DataInstall.h"
#include "platform/di/Container.h"
#include "platform/di/InstallerRegistry.h"
#include "startup/StartupInstall.h"
#include "ui/UiInstall.h"
#include "world/WorldInstall.h"

namespace Pebblefen {

void GameInstaller::InstallBindings(Di::Container& c) {
    Core::InstallGame(c);     // the monitors, the attribution handler
    Startup::InstallGame(c);  // the game's main service
    World::InstallGame(c);    // the main camera
    Ui::InstallGame(c);       // the rating prompt's settings
    Data::InstallGame(c);     // the remote commands, the tip jar's record
}

PF_INSTALLER(GameInstaller, "GameInstaller");

}  // namespace Pebblefen
