#pragma once
// The orders subsystem's bindings, one function per container level it uses. The scene
// installers call them at the places noted in OrdersInstall.cpp.
namespace Di {
class Container;
}

namespace Pebblefen::Orders {

// The preload scene's (global) container: every signal of the order road, the hand-in tracking
// and the active orders' items for the producers.
void InstallGlobal(Di::Container& c);
// The global container's records of the orders and the dynamic order slots, bound where the
// save managers are.
void InstallGlobalRecords(Di::Container& c);
// The "UserInterface" scene's container: what orders pay and the hand-in command.
void InstallUserInterface(Di::Container& c);
// The "GameStart" scene's container: the board's marks after a hand-in.
void InstallGame(Di::Container& c);
// The island scene's container: the dynamic order generators and their handler, and the
// continuous order service.
void InstallWorld(Di::Container& c);

}  // namespace Pebblefen::Orders
