#pragma once
// The game data's bindings, one function per container level: the file layer and the language
// table app-wide, the data fixes and the save managers of the records at each level (slot 0,
// or the current land for an island's own records). Each record's manager is bound with
// Framework::Data::BindRecord.
#include "framework/core/Subsystem.h"

namespace Di {
class Container;
}

namespace Pebblefen::Data {

// App-wide: the core settings record, the pause flush budget, the file layer (writing the
// binary encoding), the corrupt-save handler and the cloud sync state, the language table.
void InstallProject(Di::Container& container);
// Boot scene: the cloud restore and save commands, each with the backend project's id.
void InstallBootstrap(Di::Container& container);
// Preload scene, global level, before anything else is bound: the legacy reset runs its check
// on the save folder of the file layer (none without one) and is bound as that instance.
void InstallDataResetter(Di::Container& container);
// Preload scene, global level (the records' phase): every data fix, the cloud restore command,
// then the game's records in slot 0, in the order they are written when the app pauses.
void InstallGlobalRecords(Di::Container& container);
// User-interface scene: the cloud save command and the cloud-save policy, the event schedule's
// and the store's records.
void InstallUserInterface(Di::Container& container);
// Game-start scene: the remote commands (their record, processor and handlers) and the tip
// jar's record.
void InstallGame(Di::Container& container);
// Island scene: the island's own world and tilemap records, whose slot is the current land.
void InstallWorld(Di::Container& container);

inline constexpr Framework::Core::Subsystem kSubsystem{
    .name = "data",
    .project = {.services = &InstallProject},
    .bootstrap = {.services = &InstallBootstrap},
    .global = {.records = &InstallGlobalRecords},
    .userInterface = {.services = &InstallUserInterface},
    .game = {.services = &InstallGame},
    .world = {.services = &InstallWorld},
};

}  // namespace Pebblefen::Data
