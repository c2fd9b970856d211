#pragma once
// The rewards subsystem's bindings, one function per container level it uses.
#include "framework/core/Subsystem.h"

namespace Di {
class Container;
}

namespace Pebblefen::Rewards {

// The preload scene's (global) container: every signal of the rewards.
void DeclareGlobalSignals(Di::Container& c);
// The preload scene's (global) container: the wallet, its settings, the save commits, the
// welcome-back tracker and the state-reset award's stand-in.
void InstallGlobal(Di::Container& c);
// The "UserInterface" scene's container: the reward-view queue, the ledger, the history, reward
// information, energy, the flying sprites, the reward effects and the popups' pools.
void InstallUserInterface(Di::Container& c);
// The "GameStart" scene's container: the replay, the gem payments, experience, the granters and
// their handler, the reward item command and the price formulas.
void InstallGame(Di::Container& c);
// An island scene's container: the island's play time.
void InstallWorld(Di::Container& c);

inline constexpr Framework::Core::Subsystem kSubsystem{
    .name = "rewards",
    .global = {.signals = &DeclareGlobalSignals, .services = &InstallGlobal},
    .userInterface = {.services = &InstallUserInterface},
    .game = {.services = &InstallGame},
    .world = {.services = &InstallWorld},
};

}  // namespace Pebblefen::Rewards
