#include "startup/UserInterfaceInstaller.h"

#include "board/BoardInstall.h"
#include "data/DataInstall.h"
#include "hud/HudInstall.h"
#include "orders/OrdersInstall.h"
#include "platform/di/Container.h"
#include "platform/di/InstallerRegistry.h"
#include "producers/ProducersInstall.h"
#include "rewards/RewardsInstall.h"
#include "tasks/TasksInstall.h"
#include "ui/UiInstall.h"

namespace Pebblefen::Startup {

void UserInterfaceInstaller::InstallBindings(Di::Container& c) {
    Ui::InstallUserInterface(c);  // the view framework, the presenter, the scene's views
    // Steps 7 to 23: the ledger, the history, reward information, energy. The event schedule's
    // record (step 14) comes after them: its manager and the rewards' services read nothing of
    // each other while starting.
    Rewards::InstallUserInterface(c);
    Data::InstallUserInterface(c);  // the event schedule's and the store's records
    Board::InstallUserInterface(c);
    // The item-information handlers (what a tap on an item anywhere opens).
    Producers::InstallUserInterface(c);
    // Step 22: the top and bottom bars, after the views and the rewards they read.
    Hud::InstallUserInterface(c);
    // The task registry (step 6) and the notifier beside it, the dialog box (22), the task sets'
    // progress (24) and the story data cache (34): after the rewards' block, as the registry's
    // cards are first built when the island's markers register, long after this scene started.
    Tasks::InstallUserInterface(c);
    // Steps 17 and 18 (what orders pay, the hand-in command) after the ledger they use (step 8);
    // none of them reads a view while starting.
    Orders::InstallUserInterface(c);
}

PF_INSTALLER(UserInterfaceInstaller, "UserInterfaceInstaller");

}  // namespace Pebblefen::Startup
