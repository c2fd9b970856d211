#pragma once
// The debug menu's bindings: its settings for the run (the preload scene's container). Its items
// belong to a menu that nothing binds in this build.
#include "framework/core/Subsystem.h"

namespace Di {
class Container;
}

namespace Pebblefen::Debug {

// Preload scene, global level: the debug switches with their defaults.
void InstallGlobal(Di::Container& container);

inline constexpr Framework::Core::Subsystem kSubsystem{
    .name = "debug",
    .global = {.services = &InstallGlobal},
};

}  // namespace Pebblefen::Debug
