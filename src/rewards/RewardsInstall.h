#pragma once
// The rewards subsystem's bindings, one function per container level it uses. The scene
// installers call them at the places noted in RewardsInstall.cpp.
namespace Di {
class Container;
}

namespace Pebblefen::Rewards {

// The preload scene's (global) container: the wallet, its settings and the signals it fires.
void InstallGlobal(Di::Container& c);
// The "UserInterface" scene's container: the framework's currency granter.
void InstallUserInterface(Di::Container& c);

}  // namespace Pebblefen::Rewards
