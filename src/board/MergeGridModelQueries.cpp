// The board's questions about its tiles (MergeGridModel.h).
#include <algorithm>
#include <cmath>
#include <deque>

#include "board/IMergeTile.h"
#include "board/MergeGridCountCache.h"
#include "board/MergeGridModel.h"
#include "data/records/ProducerState.h"

namespace Pebblefen::Board {

namespace {
// No state given: the tile has none. A state given: the tile has one with the same unlock status.
bool ProducerMatch(IMergeTile& tile, const Data::ProducerState* state) {
    const Data::ProducerState* own = tile.ProducerState();
    if (!state) return own == nullptr;
    // Only the unlock status is compared, so producers that differ in supply still match.
    return own && own->UnlockStatus == state->UnlockStatus;
}
}  // namespace

// Looks at the registry alone, so it can answer a tile where HasTile says false because the saved
// grid lacks the cell.
MergeGridModel::TilePtr MergeGridModel::GetTile(Cell cell) const {
    auto it = tiles_.find(cell);
    return it == tiles_.end() ? nullptr : it->second;
}

bool MergeGridModel::IsMatch(Cell cell, Data::TileType type, int level,
                             const Data::ProducerState* producerState) const {
    auto tile = GetTile(cell);
    // Boxed and bubbled tiles can match here, unlike in GetAllByType.
    return tile && ProducerMatch(*tile, producerState) && tile->Type() == type && tile->Level() == level;
}

TileMap MergeGridModel::GetAdjacentTiles(Cell cell) const {
    TileMap result;
    for (const Cell& offset : NeighbourOffsets) {
        const Cell next = cell + offset;
        auto it = tiles_.find(next);
        // A tile registered on a cell outside the shape is left out. The centre cell need not hold
        // a tile itself.
        if (it != tiles_.end() && Contains(next)) result.emplace(next, it->second);
    }
    return result;
}

TileMap MergeGridModel::FindAnyMatching(const std::function<bool(IMergeTile&)>& predicate) const {
    TileMap result;
    for (const auto& [cell, tile] : tiles_)
        if (predicate(*tile)) result.emplace(cell, tile);
    return result;
}

// No visited cells are remembered here, so the step must answer nothing for a cell it has already
// accepted; otherwise two neighbouring tiles would queue each other without end. The start is not
// passed to the step first, but it can be as a neighbour of a later cell.
void MergeGridModel::FloodFrom(Cell start, const std::function<std::optional<Cell>(Cell, const TilePtr&)>& step) const {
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

TileMap MergeGridModel::FindAdjacentMatching(Cell start, const std::function<bool(IMergeTile&)>& predicate) const {
    TileMap result;
    FloodFrom(start, [&](Cell cell, const TilePtr& tile) -> std::optional<Cell> {
        // The result doubles as the visited set that ends the flood. The start is not tested up
        // front: with passing tiles on (0, 0) and (1, 0), a search from (0, 0) adds (1, 0), then
        // comes back and adds (0, 0). A lone start tile gives an empty result.
        if (!Contains(cell) || result.count(cell) || !predicate(*tile)) return std::nullopt;
        result.emplace(cell, tile);
        return cell;
    });
    return result;
}

// Matches are appended; what the vector already held stays.
void MergeGridModel::GetMatchingTiles(std::vector<TilePtr>& result,
                                      const std::function<bool(IMergeTile&)>& predicate) const {
    for (const auto& [cell, tile] : tiles_)
        if (predicate(*tile)) result.push_back(tile);
}

void MergeGridModel::GetAllByType(std::vector<TilePtr>& result, Data::TileType type, int level,
                                  const Data::ProducerState* producerState) const {
    // Appends as well. Trapped tiles are included, and without a given state every tile that has a
    // producer state is left out.
    for (const auto& [cell, tile] : tiles_)
        if (ProducerMatch(*tile, producerState) && tile->Type() == type && tile->Level() == level && !tile->IsBoxed() &&
            !tile->IsBubbled())
            result.push_back(tile);
}

int MergeGridModel::GetAvailableCount(Data::TileType type, int level) const {
    // Answers from the last refresh, so a tile taken out by Clear or Forget still counts until the
    // next one.
    return counts_ ? counts_->GetAvailableCount(type, level) : 0;
}

int MergeGridModel::GetAvailableCountForMerging(Data::TileType type, int level) const {
    return counts_ ? counts_->GetAvailableCountForMerging(type, level) : 0;
}

std::optional<Cell> MergeGridModel::FindSlimedTile(Cell near) const {
    std::vector<std::pair<float, std::pair<Cell, TilePtr>>> ordered;
    for (const auto& [cell, tile] : tiles_) {
        // The distance uses the position the tile holds, while the answer is the cell it is
        // registered under.
        const Cell at = tile->GridPosition();
        const float dx = static_cast<float>(at.x - near.x), dy = static_cast<float>(at.y - near.y);
        ordered.push_back({std::sqrt(dx * dx + dy * dy), {cell, tile}});
    }
    // Distance is a straight line: from (0, 0), a tile at (1, 1) is about 1.41 away and comes
    // before one at (0, 2). The stable sort keeps registry order between equal distances, so the
    // same board gives the same answer.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [distance, entry] : ordered)
        if (entry.second->Hitpoints() >= 1) return entry.first;
    return std::nullopt;
}

}  // namespace Pebblefen::Board
