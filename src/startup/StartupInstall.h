#pragma once
// Start-up's own bindings, beside the subsystems' (the scene installers call them in order
// with the others): the world loader and its signal, the adapters start-up puts between lower
// subsystems, the ad network's privacy flags, and the game's main service.
namespace Di {
class Container;
}

namespace Pebblefen::Startup {

// Preload scene, global level.
void InstallGlobal(Di::Container& container);
// Game-start scene.
void InstallGame(Di::Container& container);

}  // namespace Pebblefen::Startup
