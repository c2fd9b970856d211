// The board's questions about its tiles and its removals by kind (MergeGrid.h).
#include <algorithm>
#include <cmath>
#include <deque>
#include <set>
#include <stdexcept>

#include "board/IMergeTile.h"
#include "board/MergeGrid.h"
#include "board/MergeGridCountCache.h"
#include "data/records/ProducerState.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/WorldTransform.h"

namespace Pebblefen::Board {

namespace {
// No state given: the tile has none. A state given: the tile has one with the same unlock status.
bool ProducerMatch(IMergeTile& tile, const Data::ProducerState* state) {
    const Data::ProducerState* own = tile.ProducerState();
    if (!state) return own == nullptr;
    return own && own->UnlockStatus == state->UnlockStatus;
}
}  // namespace

MergeGrid::TilePtr MergeGrid::GetTile(Engine::Vec2 position) const {
    auto it = tiles_.find(WorldToCell(position));
    return it == tiles_.end() ? nullptr : it->second;
}

bool MergeGrid::IsMatch(Engine::Vec2 position, Data::TileType type, int level,
                        const Data::ProducerState* producerState) const {
    auto tile = GetTile(position);
    return tile && ProducerMatch(*tile, producerState) && tile->Type() == type && tile->Level() == level;
}

TileMap MergeGrid::GetAdjacentTiles(Cell cell) const {
    TileMap result;
    for (const Cell& offset : NeighbourOffsets) {
        const Cell next = cell + offset;
        auto it = tiles_.find(next);
        if (it != tiles_.end() && Contains(next)) result.emplace(next, it->second);
    }
    return result;
}

TileMap MergeGrid::FindAnyMatching(const std::function<bool(IMergeTile&)>& predicate) const {
    TileMap result;
    for (const auto& [cell, tile] : tiles_)
        if (predicate(*tile)) result.emplace(cell, tile);
    return result;
}

void MergeGrid::FloodFrom(Cell start, const std::function<std::optional<Cell>(Cell, const TilePtr&)>& step) const {
    std::deque<Cell> queue{start};
    while (!queue.empty()) {
        const Cell at = queue.front();
        queue.pop_front();
        // Neighbours in the board's order (not the registry's).
        for (const Cell& offset : NeighbourOffsets) {
            const Cell next = at + offset;
            auto it = tiles_.find(next);
            if (it == tiles_.end()) continue;
            if (auto more = step(next, it->second)) queue.push_back(*more);
        }
    }
}

TileMap MergeGrid::FindAdjacentMatching(Engine::Vec2 start, const std::function<bool(IMergeTile&)>& predicate) const {
    TileMap result;
    FloodFrom(WorldToCell(start), [&](Cell cell, const TilePtr& tile) -> std::optional<Cell> {
        if (!Contains(cell) || result.count(cell) || !predicate(*tile)) return std::nullopt;
        result.emplace(cell, tile);
        return cell;
    });
    return result;
}

std::vector<MergeGrid::TilePtr> MergeGrid::GetAdjacent(Engine::Vec2 target, Engine::Vec2 source) const {
    const Cell sourceCell = WorldToCell(source);
    auto found = tiles_.find(sourceCell);
    if (found == tiles_.end()) throw std::invalid_argument("No tile found at pos " + CellText(sourceCell));
    const TilePtr match = found->second;
    std::vector<TilePtr> result;
    FloodFrom(WorldToCell(target), [&](Cell cell, const TilePtr& tile) -> std::optional<Cell> {
        if (cell == sourceCell || std::find(result.begin(), result.end(), tile) != result.end()) return std::nullopt;
        if (tile->Type() != match->Type() || tile->Level() != match->Level()) return std::nullopt;
        result.push_back(tile);
        return WorldToCell(Engine::WorldPositionOf(tile->Object()));
    });
    return result;
}

MergeGrid::TilePtr MergeGrid::GetNearestByType(Data::TileType type, int level, Engine::Vec2 position) const {
    TilePtr nearest;
    float best = 0;
    for (const auto& [cell, tile] : tiles_) {
        if (tile->Type() != type || tile->Level() != level) continue;
        const float d = (Engine::WorldPositionOf(tile->Object()) - position).Length();
        if (!nearest || d < best) {
            nearest = tile;
            best = d;
        }
    }
    return nearest;
}

void MergeGrid::GetMatchingTiles(std::vector<TilePtr>& result,
                                 const std::function<bool(IMergeTile&)>& predicate) const {
    for (const auto& [cell, tile] : tiles_)
        if (predicate(*tile)) result.push_back(tile);
}

void MergeGrid::GetAllByType(std::vector<TilePtr>& result, Data::TileType type, int level,
                             const Data::ProducerState* producerState) const {
    for (const auto& [cell, tile] : tiles_)
        if (ProducerMatch(*tile, producerState) && tile->Type() == type && tile->Level() == level && !tile->IsBoxed() &&
            !tile->IsBubbled())
            result.push_back(tile);
}

int MergeGrid::GetAvailableCount(Data::TileType type, int level) const {
    return countCache_->GetAvailableCount(type, level);
}

int MergeGrid::GetAvailableCountForMerging(Data::TileType type, int level) const {
    return countCache_->GetAvailableCountForMerging(type, level);
}

int MergeGrid::RemoveQty(Data::TileType type, int level, int quantity) {
    int removed = 0;
    for (int pass = 0; pass < quantity; ++pass) {
        TilePtr found;
        for (const auto& [cell, tile] : tiles_)
            if (!tile->IsTrapped() && !tile->IsBoxed() && !tile->IsBubbled() && tile->Type() == type &&
                tile->Level() == level) {
                found = tile;
                break;
            }
        if (!found) continue;
        countCache_->Refresh(tiles_);
        FireTileUpdate(found);
        found->Destroy(true);
        ++removed;
    }
    ForceBoardSave();
    return removed;
}

void MergeGrid::DeleteAll(Data::TileType type) {
    for (;;) {
        TilePtr found;
        for (const auto& [cell, tile] : tiles_)
            if (tile->Type() == type) {
                found = tile;
                break;
            }
        if (!found) return;
        countCache_->Refresh(tiles_);
        FireTileUpdate(found);
        const std::size_t before = tiles_.size();
        found->Destroy(true);
        // A tile that did not leave the registry (it was registered away from its own cell)
        // is taken out here, so the walk always ends.
        if (tiles_.size() == before)
            for (auto it = tiles_.begin(); it != tiles_.end(); ++it)
                if (it->second == found) {
                    tiles_.erase(it);
                    break;
                }
    }
}

void MergeGrid::DeleteAll(const std::vector<Data::TileType>& types) {
    for (Data::TileType type : types) DeleteAll(type);
}

std::optional<Cell> MergeGrid::FindSlimedTile(Cell near) const {
    std::vector<std::pair<float, std::pair<Cell, TilePtr>>> ordered;
    for (const auto& [cell, tile] : tiles_) {
        const Cell at = tile->GridPosition();
        const float dx = static_cast<float>(at.x - near.x), dy = static_cast<float>(at.y - near.y);
        ordered.push_back({std::sqrt(dx * dx + dy * dy), {cell, tile}});
    }
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [distance, entry] : ordered)
        if (entry.second->Hitpoints() >= 1) return entry.first;
    return std::nullopt;
}

std::vector<Engine::Vec2> MergeGrid::CleanSlimedTiles(Cell near, int amount) {
    std::vector<Engine::Vec2> cleaned;
    while (amount > 0) {
        auto cell = FindSlimedTile(near);
        if (!cell) break;
        TilePtr tile = tiles_.at(*cell);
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
