#include "startup/GlobalInstaller.h"

#include "accounts/AccountsInstall.h"
#include "core/CoreInstall.h"
#include "data/DataInstall.h"
#include "platform/di/Container.h"
#include "platform/di/InstallerRegistry.h"
#include "startup/StartupInstall.h"
#include "ui/UiInstall.h"
#include "world/WorldInstall.h"

namespace Pebblefen {

void PreloadInstaller::InstallBindings(Di::Container& c) {
    c.Install<GlobalInstaller>();
    // The preload scene's own, after the global level.
    Core::InstallPreload(c);   // the preload level's load-time tracker
    Ui::InstallPreload(c);     // the privacy view, the test island configuration
    World::InstallPreload(c);  // the cloud cover's clouds
}

// Where a binding's place moved, the subsystem's install function says where it came from and
// why the new place is safe (eager services are built, and initialised, in binding order).
void GlobalInstaller::InstallBindings(Di::Container& c) {
    Data::InstallGlobal(c);      // the data fixes and the records in slot 0, loaded first
    Core::InstallGlobal(c);      // timers, the framework core, core services, remote settings, analytics
    Accounts::InstallGlobal(c);  // sign-in
    Ui::InstallGlobal(c);        // content variants, the atlas loader, the preloaded data assets
    Startup::InstallGlobal(c);   // the game-wide signals, the world loader
    World::InstallGlobal(c);     // the cloud cover
}

PF_INSTALLER(PreloadInstaller, "PreloadInstaller");
PF_INSTALLER(GlobalInstaller, "GlobalInstaller");

}  // namespace Pebblefen
