#pragma once
// The orders subsystem's bindings, one function per container level it uses. Their records
// (the orders and the dynamic order slots) are among the global records the data subsystem binds.
#include "framework/core/Subsystem.h"

namespace Di {
class Container;
}

namespace Pebblefen::Orders {

// The preload scene's (global) container: every signal of the order road.
void DeclareGlobalSignals(Di::Container& c);
// The preload scene's (global) container: the order settings, the hand-in tracking and the
// active orders' items for the producers.
void InstallGlobal(Di::Container& c);
// The "UserInterface" scene's container: what orders pay and the hand-in command.
void InstallUserInterface(Di::Container& c);
// The "GameStart" scene's container: the board's marks after a hand-in, the order item flights
// and the card strip.
void InstallGame(Di::Container& c);
// The island scene's container: the dynamic order generators and their handler, and the
// continuous order service.
void InstallWorld(Di::Container& c);

inline constexpr Framework::Core::Subsystem kSubsystem{
    .name = "orders",
    .global = {.signals = &DeclareGlobalSignals, .services = &InstallGlobal},
    .userInterface = {.services = &InstallUserInterface},
    .game = {.services = &InstallGame},
    .world = {.services = &InstallWorld},
};

}  // namespace Pebblefen::Orders
