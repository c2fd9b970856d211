#pragma once
// The tutorial's bindings, one function per container level: the preload scene's tag registry,
// progress record and the tutorial's signals; the game-start scene's factory holders, the live
// tutorial definitions and the runner.
#include "framework/core/Subsystem.h"

namespace Di {
class Container;
}

namespace Pebblefen::Tutorial {

// Preload scene, global level: the tutorial's signals, which every world scene may use.
void DeclareGlobalSignals(Di::Container& container);
// Preload scene, global level: the tag registry and the progress record.
void InstallGlobal(Di::Container& container);
// Interface scene: the event windows' information pictures, shown as tutorial screens.
void InstallUserInterface(Di::Container& container);
// Game-start scene: the factory holders, one instance of every live definition and the runner.
void InstallGame(Di::Container& container);

inline constexpr Framework::Core::Subsystem kSubsystem{
    .name = "tutorial",
    .global = {.signals = &DeclareGlobalSignals, .services = &InstallGlobal},
    .userInterface = {.services = &InstallUserInterface},
    .game = {.services = &InstallGame},
};

}  // namespace Pebblefen::Tutorial
