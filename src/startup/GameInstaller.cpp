#include "startup/GameInstaller.h"

#include "board/BoardInstall.h"
#include "core/CoreInstall.h"
#include "data/DataInstall.h"
#include "hud/HudInstall.h"
#include "orders/OrdersInstall.h"
#include "platform/di/Container.h"
#include "platform/di/InstallerRegistry.h"
#include "producers/ProducersInstall.h"
#include "rewards/RewardsInstall.h"
#include "startup/StartupInstall.h"
#include "tasks/TasksInstall.h"
#include "ui/UiInstall.h"
#include "world/WorldInstall.h"

namespace Pebblefen::Startup {

void GameInstaller::InstallBindings(Di::Container& c) {
    // Steps 2 to 44 of the rewards in one block, first for the replay's place (step 2): the
    // later ones (gem payments, experience, the reward item command, the granters and their
    // handler) reach the board only through its queue and board interfaces, resolved when first
    // used, and their initialise hooks only subscribe to the rewards' own signals.
    Rewards::InstallGame(c);
    Core::InstallGame(c);     // the monitors, the attribution handler
    Startup::InstallGame(c);  // the game's main service
    World::InstallGame(c);    // the main camera
    Ui::InstallGame(c);       // the rating prompt's settings, the side tabs' registry (step 8)
    Board::InstallGame(c);    // the booster confirmation, the queue, the board, its screen, the pools
    Hud::InstallGame(c);      // the world still behind the board, the side tabs following it
    Board::InstallStorageButton(c);
    // The storage monitors' place is step 34, beside the board's storage events, the producer
    // factories' step 49: after the board's block, as neither needs the board scene's services
    // while starting (the monitors' first counts read the global board counts).
    Producers::InstallGame(c);
    // The task focus (step 22), the area completion (23), the dialog player and its task queries
    // (25), the requirement processors (43, 44): after the board's block, as the processors take
    // items from the scene's board and none of them reads the board while starting.
    Tasks::InstallGame(c);
    // The remote commands' record and processor (steps 20, 23) and handlers (48) come after the
    // board's block: the processor starts its work once the world has loaded, and its handlers
    // reach the wallet and the board when a command is applied.
    Data::InstallGame(c);  // the remote commands, the tip jar's record
    // The orders' board marks and their item flights, after the board and the processors.
    Orders::InstallGame(c);
}

PF_INSTALLER(GameInstaller, "GameInstaller");

}  // namespace Pebblefen::Startup
