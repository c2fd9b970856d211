#pragma once
// Binds every data fix under IDataFix<its record>, each a single instance created when the
// container starts. The global container installs it before it binds the save managers; each
// manager takes Di::All<IDataFix<T>> and runs them in version order.
//
//   #  fix                              record            version
//   1  V001PlayerStatsFix               PlayerStats       3
//   2  V001PlayerHomeStateFix           PlayerState       1
//   3  V002EnergyBoostLevelFix          PlayerState       2
//   4  V001OrderRefreshFix              CraftingState     1
//   5  V002CompletedOrderSetIdsFix      CraftingState     2
//   6  V003ButterflyRecipeFix           CraftingState     3
//   7  V001AdventureIslandProgressFix   AdventureState    1
//   8  V001DeleteCompletedGridsFix      MergeGridState    1
//   9  V001TaskHashFix                  TaskState         1
//  10  V002TaskAreaNameFix              TaskState         2
//  11  V001MergeHintDefaultFix          SettingsState     1
//  12  V002DialogTabDefaultFix          SettingsState     2
//  15  V001ResetLastRefreshFix          TipJarState       1
// (13 V001PendingPurchaseTypeFix and 14 V002PurchaseLedgerFix, of PlayerPurchases, versions 1
// and 2, are bound with their record by the purchases: src/purchases/fixes.)
//
// A fix that reads other records takes their ISaveManager, so those managers are created (and
// their own records loaded and fixed) before it: the container needs them and the adventure
// configuration (AdventureConfig, from "ChapterConfig") bound, and IFileIO.
#include "platform/di/Installer.h"

namespace Pebblefen::Data {

class DataFixInstaller final : public Di::Installer {
public:
    void InstallBindings(Di::Container& container) override;
};

}  // namespace Pebblefen::Data
