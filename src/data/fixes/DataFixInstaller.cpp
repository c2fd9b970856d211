/*
 * Registers each fix under the interface of the record it changes, so several fixes can share one
 * interface and a save manager can collect those for its own record. No fix is applied here. A fix
 * that reads other records names their save managers in its Deps, and the container resolves those
 * when it builds the fix.
 */
#include "data/fixes/DataFixInstaller.h"

#include "data/fixes/V001AdventureIslandProgressFix.h"
#include "data/fixes/V001DeleteCompletedGridsFix.h"
#include "data/fixes/V001MergeHintDefaultFix.h"
#include "data/fixes/V001OrderRefreshFix.h"
#include "data/fixes/V001PlayerHomeStateFix.h"
#include "data/fixes/V001PlayerStatsFix.h"
#include "data/fixes/V001ResetLastRefreshFix.h"
#include "data/fixes/V001TaskHashFix.h"
#include "data/fixes/V002CompletedOrderSetIdsFix.h"
#include "data/fixes/V002DialogTabDefaultFix.h"
#include "data/fixes/V002EnergyBoostLevelFix.h"
#include "data/fixes/V002TaskAreaNameFix.h"
#include "data/fixes/V003ButterflyRecipeFix.h"
#include "data/fixes/V003IslandSceneNameFix.h"
#include "platform/di/Container.h"
#include "platform/di/InstallerRegistry.h"

namespace Pebblefen::Data {

namespace {

// Record chooses the interface a fix is found under and must be the record Fix derives from. The
// word `template` before To is required, since the type Bind returns depends on Record.
template <class Fix, class Record>
void BindFix(Di::Container& c) {
    c.Bind<Framework::Data::IDataFix<Record>>().template To<Fix>().AsSingle().NonLazy();
}

}  // namespace

void DataFixInstaller::InstallBindings(Di::Container& c) {
    using namespace Pebblefen::Data;
    using Data::AdventureState;
    BindFix<Data::V001PlayerStatsFix, PlayerStats>(c);
    BindFix<V001PlayerHomeStateFix, Data::PlayerState>(c);
    BindFix<V002EnergyBoostLevelFix, Data::PlayerState>(c);
    BindFix<V001OrderRefreshFix, Data::CraftingState>(c);
    BindFix<V002CompletedOrderSetIdsFix, Data::CraftingState>(c);
    BindFix<V003ButterflyRecipeFix, Data::CraftingState>(c);
    BindFix<Data::V001AdventureIslandProgressFix, AdventureState>(c);
    BindFix<Data::V001DeleteCompletedGridsFix, MergeGridState>(c);
    // Bindings for the same record add up: TaskState gets three fixes, and the number from
    // Version(), not the line order here, ranks them.
    BindFix<Data::V001TaskHashFix, TaskState>(c);
    BindFix<Data::V002TaskAreaNameFix, TaskState>(c);
    BindFix<Data::V003IslandSceneNameFix, TaskState>(c);
    BindFix<V001MergeHintDefaultFix, Data::SettingsState>(c);
    BindFix<V002DialogTabDefaultFix, Data::SettingsState>(c);
    BindFix<Data::V001ResetLastRefreshFix, TipJarState>(c);
}

PF_INSTALLER(DataFixInstaller, "DataFixInstaller");

}  // namespace Pebblefen::Data
