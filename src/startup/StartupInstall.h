#pragma once
// Start-up's own bindings, beside the subsystems' (the scene installers call them in order
// with the others): the game-wide signals, the adapters start-up puts between lower
// subsystems, the world loader, the ad network's privacy flags, and the game's main service.
namespace Di {
class Container;
}

namespace Pebblefen::Startup {

// Preload scene, global level.
void InstallGlobal(Di::Container& container);
// Game-start scene.
void InstallGame(Di::Container& container);

}  // namespace Pebblefen::Startup
