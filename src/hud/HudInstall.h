#pragma once
// The HUD's bindings, one function per container level it uses. The scene installers call them
// at the places noted in HudInstall.cpp.
namespace Di {
class Container;
}

namespace Pebblefen::Hud {

// The preload scene's (global) container: the signals the bars own or hear from later features.
void InstallGlobal(Di::Container& c);
// The "UserInterface" scene's container: the top and bottom bars, the level badge, where rewards
// fly to and the widgets' reward sprites.
void InstallUserInterface(Di::Container& c);
// The "GameStart" scene's container: the world still behind the board, the tabs following the
// board.
void InstallGame(Di::Container& c);

}  // namespace Pebblefen::Hud
