/*
 * Builds a tile from a kind and a level and leaves the choice of cell to the board. When the board
 * refuses it, the kind and level go to the error log and the caller gets false.
 */
#include "debug/items/DebugBoardTiles.h"

#include "data/MergeGridData.h"
#include "platform/base/Log.h"
#include "rewards/IRewardBoard.h"

namespace Pebblefen::Debug {

bool CreateSingleTile(Rewards::IRewardBoard& board, Data::TileType type, int level) {
    Data::MergeTileData tile;
    tile.Type = type;
    tile.Level = level;
    if (board.CreateTile(tile)) return true;
    Engine::Log::Error("No free cell for " + Data::ToString(type) + " " + std::to_string(level));
    return false;
}

}  // namespace Pebblefen::Debug
