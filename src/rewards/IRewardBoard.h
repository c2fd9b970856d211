#pragma once
// The main board, as the reward granters reach it: whether it has room, and a tile placed on it
// directly. The board service implements it.
#include "data/MergeGridData.h"

namespace Pebblefen::Rewards {

class IRewardBoard {
public:
    virtual ~IRewardBoard() = default;
    // No free cell is left on the main board.
    virtual bool IsFull() const = 0;
    // Creates the tile on the free cell nearest the board's middle, without a move animation, and
    // records it in the board's saved record. False when no cell was free (nothing changed then).
    virtual bool CreateTile(const Data::MergeTileData& tile) = 0;
};

}  // namespace Pebblefen::Rewards
