#include "startup/WorldInstaller.h"

#include "core/framework/DebugInstaller.h"
#include "data/framework/SaveManager.h"
#include "data/records/PlayerState.h"
#include "data/records/TilemapState.h"
#include "data/records/WorldState.h"
#include "startup/GameRecords.h"
#include "platform/di/Container.h"
#include "platform/di/Factory.h"
#include "platform/di/InstallerRegistry.h"
#include "world/CloudSpawner.h"

namespace Pebblefen {

void WorldInstaller::InstallBindings(Di::Container& c) {
    c.Install<Tesk::Installers::DebugInstaller>();
    // The island's own records take the current land as their slot, read now: island travel
    // stores the new land before it loads the island, so each island keeps its own files.
    const int land = c.Resolve<Tesk::Core::Save::ISaveManager<Data::PlayerState>>()->Data().CurrentLand;
    BindRecord<Data::WorldState>(c, land, false);
    BindRecord<Data::TilemapState>(c, land, false);
    c.BindFactory<World::RandomCloud>().FromCopyOf("RandomCloud", "Clouds");
}

PF_INSTALLER(WorldInstaller, "WorldInstaller");

}  // namespace Pebblefen
