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
// board.
void InstallGame(Di::Container& c);
// The same container: the news feed's unlock by its task and its "News" tab (they need the task
// and core settings records, the tab registry and the feed control).
void InstallNews(Di::Container& c);
// Both, as the game's start-up installs the scene.
void InstallGameScene(Di::Container& c);

inline constexpr Framework::Core::Subsystem kSubsystem{
    .name = "hud",
    .global = {.signals = &DeclareGlobalSignals},
    .userInterface = {.services = &InstallUserInterface},
    .game = {.services = &InstallGameScene},
};

}  // namespace Pebblefen::Hud
