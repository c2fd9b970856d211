#pragma once
// Every cell of the straight line between two cells (ends included), walking from the end with
// the lower x: the classic integer line walk. Nothing on the island draws with it yet; a trail
// that wants straight runs between corners can.
#include <vector>

#include "platform/ui/TileGrid.h"

namespace Pebblefen::World {

std::vector<Engine::Cell> GridLine(Engine::Cell a, Engine::Cell b);

}  // namespace Pebblefen::World
