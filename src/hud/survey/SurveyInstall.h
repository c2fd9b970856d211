#pragma once
// The surveys' bindings in the game-start scene's container: the player's survey record (slot 0),
// the audience rule, the engine, the window ("pnlSurvey" in the scene) with its answer rows, the
// HUD tab and the payer of the gems.
namespace Di {
class Container;
}

namespace Pebblefen::Hud {

void InstallSurveys(Di::Container& c);

}  // namespace Pebblefen::Hud
