#pragma once
// The island world's bindings, one function per container level: the preload scene's cloud
// cover and its clouds, the user interface's taps on the overlay behind popups, the game-start
// scene's main camera, and each island's clouds.
#include "framework/core/Subsystem.h"

namespace Di {
class Container;
}

namespace Pebblefen::World {

// Preload scene, global level: the main camera's and the cloud cover's signals, which every
// scene below may use.
void DeclareGlobalSignals(Di::Container& container);
// Preload scene, global level: the cloud cover over the loading world and the notice of its
// clearing that the rewards wait for.
void InstallGlobal(Di::Container& container);
// Preload scene, after the global level: its clouds, copied under "CloudContainer".
void InstallPreload(Di::Container& container);
// User-interface scene: a tap on the overlay behind a popup closes it.
void InstallUserInterface(Di::Container& container);
// Game-start scene: the main camera.
void InstallGame(Di::Container& container);
// Island scene: its clouds, copied under "Clouds".
void InstallWorld(Di::Container& container);

inline constexpr Framework::Core::Subsystem kSubsystem{
    .name = "world",
    .global = {.signals = &DeclareGlobalSignals, .services = &InstallGlobal},
    .preload = {.services = &InstallPreload},
    .userInterface = {.services = &InstallUserInterface},
    .game = {.services = &InstallGame},
    .world = {.services = &InstallWorld},
};

}  // namespace Pebblefen::World
