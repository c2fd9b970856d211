#pragma once
// The debug items' way of putting one item on the board: on the free cell nearest the middle,
// or an error logged and nothing placed when no cell is free.
#include "data/TileType.h"

namespace Pebblefen::Rewards {
class IRewardBoard;
}

namespace Pebblefen::Debug {

// Whether the item was placed.
bool CreateSingleTile(Rewards::IRewardBoard& board, Data::TileType type, int level);

}  // namespace Pebblefen::Debug
