#pragma once
// Start-up's own bindings, beside the subsystems': the boot chain's and the world loader's views
// of the remote settings, the world loader and its signal, the adapters start-up puts between
// lower subsystems, the ad network's privacy flags, and the game's main service.
#include "framework/core/Subsystem.h"

namespace Di {
class Container;
}

namespace Pebblefen::Startup {

// App-wide: the content host choice (a retry's host outlives the boot scene it reloads).
void InstallProject(Di::Container& container);
// Boot scene: the boot chain's view of the remote settings and its steps, in the order it runs them.
void InstallBootstrap(Di::Container& container);
// Preload scene, global level: the world loader's signal.
void DeclareGlobalSignals(Di::Container& container);
// Preload scene, global level: the variant, game data and asset error adapters, the world loader
// with its view of the remote settings, the definition loader over the content, the ad network.
void InstallGlobal(Di::Container& container);
// Game-start scene: the game's main service.
void InstallGame(Di::Container& container);

inline constexpr Framework::Core::Subsystem kSubsystem{
    .name = "startup",
    .project = {.services = &InstallProject},
    .bootstrap = {.services = &InstallBootstrap},
    .global = {.signals = &DeclareGlobalSignals, .services = &InstallGlobal},
    .game = {.services = &InstallGame},
};

}  // namespace Pebblefen::Startup
