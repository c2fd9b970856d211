#include "startup/GlobalInstaller.h"

#include "accounts/AccountsInstall.h"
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
    Data::InstallGlobal(c);  // the data fixes and the records in slot 0, loaded first
    // The reward ledger's record belongs after RankedRewardState in the records' list; it comes
    // after the data's last record instead. Its manager reads no other record and none reads it
    // while starting, so only its pause flush moves, to the end of the records' flushes.
    Rewards::InstallGlobalRecords(c);
    Orders::InstallGlobalRecords(c);  // the order and dynamic-slot records (their places: OrdersInstall.cpp)
    Core::InstallGlobal(c);           // timers, the framework core, core services, remote settings, analytics
    Accounts::InstallGlobal(c);       // sign-in
    Ui::InstallGlobal(c);             // content variants, the atlas loader, the preloaded data assets
    Startup::InstallGlobal(c);        // the game-wide signals, the world loader, the definition loader
    World::InstallGlobal(c);          // the cloud cover and the notice of its clearing
    Rewards::InstallGlobal(c);        // the wallet (step 45) and the rewards' signals
    Board::InstallGlobal(c);          // the board's counts (step 46), its settings and signals
    Hud::InstallGlobal(c);            // the bars' signals and those of later features they hear
    // The selector factory's place is step 6, storage and the obtainable resources' step 47: one
    // block after the board's counts is safe, as none of them is eager or has an initialise
    // hook (each is made when first asked for, by the board's producers).
    Producers::InstallGlobal(c);
    // The tasks' requirement checkers (steps 43 and 44) come after the board's counts, storage
    // and the wallet they read. The dialog story (step 24), the story data (30) and the areas (34)
    // come with them: the story reads only the dialog record and the texts, which are bound
    // before, and nothing bound between steps 24 and 43 reads the story, the story data or the areas.
    Tasks::InstallGlobal(c);
    // Step 46 (the hand-in tracking), with the order road's signals and settings; the tracker
    // reads only its own record.
    Orders::InstallGlobal(c);
}

PF_INSTALLER(PreloadInstaller, "PreloadInstaller");
PF_INSTALLER(GlobalInstaller, "GlobalInstaller");

}  // namespace Pebblefen::Startup
