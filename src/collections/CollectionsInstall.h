#pragma once
// The collections' bindings, in the user-interface scene: the resolver of the current
// collection, the shards (eager) and the duplicates.
#include "framework/core/Subsystem.h"

namespace Di {
class Container;
}

namespace Pebblefen::Collections {

void InstallUserInterface(Di::Container& container);
void DeclareViewSignals(Di::Container& container);

inline constexpr Framework::Core::Subsystem kSubsystem{
    .name = "collections",
    .global = {.signals = &DeclareViewSignals},
    .userInterface = {.services = &InstallUserInterface},
};

}  // namespace Pebblefen::Collections
