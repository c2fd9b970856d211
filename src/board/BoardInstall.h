#pragma once
// The board subsystem's bindings, one function per container level it uses.
#include "framework/core/Subsystem.h"

namespace Di {
class Container;
}

namespace Pebblefen::Board {

// The preload scene's (global) container: every signal the board sends or hears, with the
// information panel's commands'.
void DeclareGlobalSignals(Di::Container& c);
// The preload scene's (global) container: the board's counts and its settings.
void InstallGlobal(Di::Container& c);
// The "UserInterface" scene's container: the onboarding switches the item windows read.
void InstallUserInterface(Di::Container& c);
// The "GameStart" scene's container: the board, the board screen, the storage events, the
// board's commands, the tile pool and the effect pools (board tests bind their own storage
// button beside these).
void InstallGame(Di::Container& c);
// The board screen's storage button.
void InstallStorageButton(Di::Container& c);
// The "GameStart" scene as the game ships it: InstallGame and the storage button.
void InstallGameScene(Di::Container& c);

inline constexpr Framework::Core::Subsystem kSubsystem{
    .name = "board",
    .global = {.signals = &DeclareGlobalSignals, .services = &InstallGlobal},
    .userInterface = {.services = &InstallUserInterface},
    .game = {.services = &InstallGameScene},
};

}  // namespace Pebblefen::Board
