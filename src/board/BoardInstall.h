#pragma once
// The board subsystem's bindings, one function per container level it uses. The scene
// installers call them at the places noted in BoardInstall.cpp.
namespace Di {
class Container;
}

namespace Pebblefen::Board {

// The preload scene's (global) container: the board's counts, its settings and every signal
// the board sends or hears.
void InstallGlobal(Di::Container& c);
// The "UserInterface" scene's container: nothing (the HUD's bars open and close the board).
void InstallUserInterface(Di::Container& c);
// The "GameStart" scene's container: the board, the board screen, the storage events, the
// board's commands, the tile pool and the effect pools.
void InstallGame(Di::Container& c);

}  // namespace Pebblefen::Board
