// The board's questions about where its tiles' objects stand, and its removals and cleaning
// (MergeGrid.h); the questions by cell are the model's (MergeGridModelQueries.cpp).
#include <algorithm>
#include <stdexcept>

#include "board/IMergeTile.h"
#include "board/MergeGrid.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/WorldTransform.h"

namespace Pebblefen::Board {

// The start cell must hold a tile, since its type and level are what the flood compares against;
// an empty one throws. For each tile the visitor answers nullopt to turn it down, or the cell
// under the tile's object when it is taken into the result.
std::vector<MergeGrid::TilePtr> MergeGrid::GetAdjacent(Engine::Vec2 target, Engine::Vec2 source) const {
    const Cell sourceCell = WorldToCell(source);
    const TilePtr match = model_->GetTile(sourceCell);
    if (!match) throw std::invalid_argument("No tile found at pos " + CellText(sourceCell));
    std::vector<TilePtr> result;
    model_->FloodFrom(WorldToCell(target), [&](Cell cell, const TilePtr& tile) -> std::optional<Cell> {
        // Tiles are compared by pointer, so one registered under several cells enters the result
        // once. The source cell itself is refused and never counts as its own neighbour.
        if (cell == sourceCell || std::find(result.begin(), result.end(), tile) != result.end()) return std::nullopt;
        if (tile->Type() != match->Type() || tile->Level() != match->Level()) return std::nullopt;
        result.push_back(tile);
        return WorldToCell(Engine::WorldPositionOf(tile->Object()));
    });
    return result;
}

// Scans every registered tile and returns null when none matches. The comparison is strict, so of
// two tiles equally far the one met first stays.
MergeGrid::TilePtr MergeGrid::GetNearestByType(Data::TileType type, int level, Engine::Vec2 position) const {
    TilePtr nearest;
    float best = 0;
    for (const auto& [cell, tile] : model_->Tiles()) {
        if (tile->Type() != type || tile->Level() != level) continue;
        const float d = (Engine::WorldPositionOf(tile->Object()) - position).Length();
        if (!nearest || d < best) {
            nearest = tile;
            best = d;
        }
    }
    return nearest;
}

// Each pass searches the registry afresh and leaves the loop before destroying, so no iterator is
// in use while Destroy runs. The result can be lower than the quantity, and the board is saved
// once at the end even when nothing was found.
int MergeGrid::RemoveQty(Data::TileType type, int level, int quantity) {
    int removed = 0;
    for (int pass = 0; pass < quantity; ++pass) {
        TilePtr found;
        for (const auto& [cell, tile] : model_->Tiles())
            if (!tile->IsTrapped() && !tile->IsBoxed() && !tile->IsBubbled() && tile->Type() == type &&
                tile->Level() == level) {
                found = tile;
                break;
            }
        if (!found) continue;
        model_->RefreshCounts();
        FireTileUpdate(found);
        found->Destroy(true);
        ++removed;
    }
    ForceBoardSave();
    return removed;
}

// Takes every level, and trapped, boxed and bubbled tiles too, which RemoveQty passes over. It
// does not save the board itself.
void MergeGrid::DeleteAll(Data::TileType type) {
    for (;;) {
        TilePtr found;
        for (const auto& [cell, tile] : model_->Tiles())
            if (tile->Type() == type) {
                found = tile;
                break;
            }
        if (!found) return;
        model_->RefreshCounts();
        FireTileUpdate(found);
        const std::size_t before = model_->Tiles().size();
        found->Destroy(true);
        // A tile that did not leave the registry (it was registered away from its own cell)
        // is taken out here, so the walk always ends.
        if (model_->Tiles().size() == before) model_->Forget(found);
    }
}

void MergeGrid::DeleteAll(const std::vector<Data::TileType>& types) {
    for (Data::TileType type : types) DeleteAll(type);
}

// Spends the amount as hit points, tile after tile. With an amount of 5 and tiles of 3 and 4 hit
// points found in that order, the first drops to 0 and is freed, the second keeps 2, and both
// positions are returned.
std::vector<Engine::Vec2> MergeGrid::CleanSlimedTiles(Cell near, int amount) {
    std::vector<Engine::Vec2> cleaned;
    while (amount > 0) {
        auto cell = FindSlimedTile(near);
        if (!cell) break;
        TilePtr tile = model_->GetTile(*cell);
        // The smaller of the two values keeps both the tile's hit points and the remaining amount
        // from going below zero.
        const int d = std::min(tile->Hitpoints(), amount);
        tile->SetHitpoints(tile->Hitpoints() - d);
        tile->ShowHitpointsProgress();
        if (tile->Hitpoints() < 1) tile->SetIsTrapped(false);
        TrackTile(*cell, tile, true);
        cleaned.push_back(Engine::WorldPositionOf(tile->Object()));
        amount -= d;
    }
    return cleaned;
}

}  // namespace Pebblefen::Board
