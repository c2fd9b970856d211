#pragma once
// The social layer's bindings: its signals and the gate for the whole run, the player's own user
// document in the user-interface scene, the friend pool and feed in the game scene.
#include "framework/core/Subsystem.h"

namespace Di {
class Container;
}

namespace Pebblefen::Social {

// Preload scene, global level: the gate's, the user document's and the feed's signals.
void DeclareGlobalSignals(Di::Container& container);
// Preload scene, global level: the gate (eager).
void InstallGlobal(Di::Container& container);
// User-interface scene: the own user document (eager) and this device's ids.
void InstallUserInterface(Di::Container& container);
// Game scene: the friend pool and feed, and the tip jar (eager).
void InstallGame(Di::Container& container);

inline constexpr Framework::Core::Subsystem kSubsystem{
    .name = "social",
    .global = {.signals = &DeclareGlobalSignals, .services = &InstallGlobal},
    .userInterface = {.services = &InstallUserInterface},
    .game = {.services = &InstallGame},
};

}  // namespace Pebblefen::Social
