#pragma once
// Start-up's own bindings, beside the subsystems' (the scene installers call them in order
// with the others): the boot chain's and the world loader's views of the remote settings, the
// world loader and its signal, the adapters start-up puts between lower subsystems, the ad
// network's privacy flags, and the game's main service.
namespace Di {
class Container;
}

namespace Pebblefen::Startup {

// App-wide: the content host choice (a retry's host outlives the boot scene it reloads).
void InstallProject(Di::Container& container);
// Boot scene: the boot chain's view of the remote settings and its steps, in the order it runs them.
void InstallBootstrap(Di::Container& container);
// Preload scene, global level: the world loader's signal, the variant, game data and asset
// error adapters, the world loader with its view of the remote settings, the definition loader
// over the content, the ad network.
void InstallGlobal(Di::Container& container);
// Game-start scene.
void InstallGame(Di::Container& container);

}  // namespace Pebblefen::Startup
