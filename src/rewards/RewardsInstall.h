#pragma once
// The rewards subsystem's bindings, one function per container level it uses. The scene
// installers call them at the places noted in RewardsInstall.cpp.
namespace Di {
class Container;
}

namespace Pebblefen::Rewards {

// The preload scene's (global) container: the wallet, its settings, the save commits and every
// signal of the rewards.
void InstallGlobal(Di::Container& c);
// The global container's record of the reward ledger, bound where the save managers are.
void InstallGlobalRecords(Di::Container& c);
// The "UserInterface" scene's container: the reward-view queue, the ledger, the history, reward
// information, energy, the flying sprites, the reward effects and the popups' pools.
void InstallUserInterface(Di::Container& c);
// The "GameStart" scene's container: the replay, the gem payments, experience, the granters and
// their handler, the reward item command and the price formulas.
void InstallGame(Di::Container& c);
// An island scene's container: the island's play time.
void InstallWorld(Di::Container& c);

}  // namespace Pebblefen::Rewards
