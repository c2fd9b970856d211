#pragma once
// The producers subsystem's bindings, one function per container level it uses. The scene
// installers call them at the places noted in ProducersInstall.cpp.
namespace Di {
class Container;
}

namespace Pebblefen::Producers {

// The preload scene's (global) container: the selector factory and the reward boxes' draws over
// it, storage and the obtainable resources, and the storage signals.
void InstallGlobal(Di::Container& c);
// The "GameStart" scene's container: the storage monitors and the producer factories.
void InstallUserInterface(Di::Container& c);
void InstallGame(Di::Container& c);

}  // namespace Pebblefen::Producers
