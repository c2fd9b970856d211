#pragma once
// The producers subsystem's bindings, one function per container level it uses.
#include "framework/core/Subsystem.h"

namespace Di {
class Container;
}

namespace Pebblefen::Producers {

// The preload scene's (global) container: the storage, upgrade, toast and focus signals.
void DeclareGlobalSignals(Di::Container& c);
// The preload scene's (global) container: the selector factory and the reward boxes' draws over
// it, storage and the obtainable resources.
void InstallGlobal(Di::Container& c);
// The "UserInterface" scene's container: the item windows' signals.
void DeclareUserInterfaceSignals(Di::Container& c);
// The "UserInterface" scene's container: the item-information handlers and the general shop's
// listing.
void InstallUserInterface(Di::Container& c);
// The "GameStart" scene's container: the storage monitors and the producer factories.
void InstallGame(Di::Container& c);

inline constexpr Framework::Core::Subsystem kSubsystem{
    .name = "producers",
    .global = {.signals = &DeclareGlobalSignals, .services = &InstallGlobal},
    .userInterface = {.signals = &DeclareUserInterfaceSignals, .services = &InstallUserInterface},
    .game = {.services = &InstallGame},
};

}  // namespace Pebblefen::Producers
