#pragma once
// The information panel under the board and the commands its views fire: selling and undoing,
// bubbles and traps, timed unlocks, producer rushes; the energy boost toast beside it.
namespace Di {
class Container;
}

namespace Pebblefen::Board {

// Global installer, with the board's messages: the commands' signals.
void InstallInfoPanelGlobal(Di::Container& c);
// Game installer, after the board's effects: the commands, the ad gate and the scene's panel.
void InstallInfoPanelGame(Di::Container& c);

}  // namespace Pebblefen::Board
