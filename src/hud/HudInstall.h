#pragma once
// The HUD's bindings, one function per container level it uses.
#include "framework/core/Subsystem.h"

namespace Di {
class Container;
}

namespace Pebblefen::Hud {

// The preload scene's (global) container: the signals the bars own or hear from later features.
void DeclareGlobalSignals(Di::Container& c);
// The "UserInterface" scene's container: the top and bottom bars, the level badge, where rewards
// fly to and the widgets' reward sprites.
void InstallUserInterface(Di::Container& c);
// The "GameStart" scene's container: the world still behind the board, the tabs following the
// board, the news feed's unlock and its "News" tab.
void InstallGame(Di::Container& c);

inline constexpr Framework::Core::Subsystem kSubsystem{
    .name = "hud",
    .global = {.signals = &DeclareGlobalSignals},
    .userInterface = {.services = &InstallUserInterface},
    .game = {.services = &InstallGame},
};

}  // namespace Pebblefen::Hud
