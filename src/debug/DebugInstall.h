#pragma once
// The debug menu's bindings: its settings for the run (the preload scene's container). Its items
// belong to a menu that nothing binds in this build.
#include "framework/core/Subsystem.h"

namespace Di {
class Container;
}

namespace Pebblefen::Debug {

// The recipe command's signal.
void DeclareGlobalSignals(Di::Container& container);
// Preload scene, global level: the debug switches with their defaults (and, for a test launch,
// the automated test runner).
void InstallGlobal(Di::Container& container);
// Game scene: the recipe command.
void InstallGame(Di::Container& container);
// Island scene: when the developer's switch (DebugMenuSwitch) asks for the menu, its opener with
// the item catalogue of this scene.
void InstallWorld(Di::Container& container);

inline constexpr Framework::Core::Subsystem kSubsystem{
    .name = "debug",
    .global = {.signals = &DeclareGlobalSignals, .services = &InstallGlobal},
    .game = {.services = &InstallGame},
    .world = {.services = &InstallWorld},
};

}  // namespace Pebblefen::Debug
