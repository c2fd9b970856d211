#include "startup/UserInterfaceInstaller.h"

#include "data/DataInstall.h"
#include "platform/di/Container.h"
#include "platform/di/InstallerRegistry.h"
#include "ui/UiInstall.h"

namespace Pebblefen {

void UserInterfaceInstaller::InstallBindings(Di::Container& c) {
    Ui::InstallUserInterface(c);    // the view framework, the presenter, the scene's views
    Data::InstallUserInterface(c);  // the event schedule's and the store's records
}

PF_INSTALLER(UserInterfaceInstaller, "UserInterfaceInstaller");

}  // namespace Pebblefen
