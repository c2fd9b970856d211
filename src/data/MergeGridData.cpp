/*
 * Implements the board content's strict access: Add refuses a taken cell and Get an empty one,
 * both by throwing.
 */
#include "data/MergeGridData.h"

#include <stdexcept>

namespace Pebblefen::Data {

void MergeGridData::Add(const GridPos& pos, MergeTileData tile) {
    if (!MergeGrid.Insert(pos, std::move(tile)))
        throw std::invalid_argument("Cell (" + std::to_string(pos.x) + ", " + std::to_string(pos.y) +
                                    ") is already taken");
}

// Returns a reference into the board, so it must not be used after that tile is removed.
const MergeTileData& MergeGridData::Get(const GridPos& pos) const {
    if (const MergeTileData* tile = MergeGrid.Find(pos)) return *tile;
    throw std::out_of_range("No tile at cell (" + std::to_string(pos.x) + ", " + std::to_string(pos.y) + ")");
}

// Returns copies, so later changes to the board do not show in the list.
std::vector<std::pair<GridPos, MergeTileData>> MergeGridData::KeysAndValues() const {
    return {MergeGrid.begin(), MergeGrid.end()};
}

}  // namespace Pebblefen::Data
