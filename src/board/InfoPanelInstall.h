#pragma once
// The information panel under the board and the commands its views fire: selling and undoing,
// bubbles and traps, timed unlocks, producer rushes; the energy boost toast beside it.
namespace Di {
class Container;
}

namespace Pebblefen::Board {

// The preload scene's (global) container, with the board's messages: the commands' signals.
void DeclareInfoPanelSignals(Di::Container& c);
// The "GameStart" scene's container: the commands, the ad gate and the scene's panel.
void InstallInfoPanelGame(Di::Container& c);

}  // namespace Pebblefen::Board
