#pragma once
// The tasks subsystem's bindings, one function per container level it uses.
#include "framework/core/Subsystem.h"

namespace Di {
class Container;
}

namespace Pebblefen::Tasks {

// The preload scene's (global) container: the notifier's, the tasks' and the dialogs' signals.
void DeclareGlobalSignals(Di::Container& c);
// The preload scene's (global) container: the requirement checkers, the requirements checker;
// the dialog story, the story data, the task data and the areas.
void InstallGlobal(Di::Container& c);
// The "UserInterface" scene's container: the task registry, the notifier of the island-task
// cards that can be completed now, the dialog box, the task sets' progress, the story data cache.
void InstallUserInterface(Di::Container& c);
// The "GameStart" scene's container: the task focus, the area completion, the dialog player and
// its task queries; the requirement processors and the requirements processor.
void InstallGame(Di::Container& c);
// The island scene's container: the island's task markers.
void InstallWorld(Di::Container& c);

inline constexpr Framework::Core::Subsystem kSubsystem{
    .name = "tasks",
    .global = {.signals = &DeclareGlobalSignals, .services = &InstallGlobal},
    .userInterface = {.services = &InstallUserInterface},
    .game = {.services = &InstallGame},
    .world = {.services = &InstallWorld},
};

}  // namespace Pebblefen::Tasks
