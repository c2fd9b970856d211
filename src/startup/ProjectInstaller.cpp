#include "startup/ProjectInstaller.h"

#include "accounts/AccountsInstall.h"
#include "core/CoreInstall.h"
#include "data/DataInstall.h"
#include "platform/di/Container.h"
#include "platform/di/InstallerRegistry.h"
#include "startup/StartupInstall.h"
#include "ui/UiInstall.h"

namespace Pebblefen::Startup {

// Where a binding's place among the levels' bindings moved, the subsystem's install function
// says where it came from and why the new place is safe (eager services are built, and
// initialised, in binding order).
void ProjectInstaller::InstallBindings(Di::Container& c) {
    Accounts::InstallProject(c);  // the callable-function client, first
    Core::InstallProject(c);      // analytics, remote settings, the framework core, texts
    Data::InstallProject(c);      // the core settings record, the file layer, the language table
    Ui::InstallProject(c);        // the sprite atlas loader, the boot experiments
    Startup::InstallProject(c);   // the content host choice, which outlives the boot scene
}

void BootstrapInstaller::InstallBindings(Di::Container& c) {
    Core::InstallBootstrap(c);      // the backend dependency check
    Data::InstallBootstrap(c);      // the cloud restore and save commands
    Accounts::InstallBootstrap(c);  // sign-in
    Startup::InstallBootstrap(c);   // the boot chain's settings and its steps, in order
}

PF_INSTALLER(ProjectInstaller, "ProjectInstaller");
PF_INSTALLER(BootstrapInstaller, "BootstrapInstaller");

}  // namespace Pebblefen::Startup
