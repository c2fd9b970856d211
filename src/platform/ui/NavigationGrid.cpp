/*
 * Answers walking questions in world positions by turning them into cells of the TileGrid on the
 * same object and testing those against the walkable areas. Without an owner or a grid, each
 * public query returns false. Both searches spread breadth first over side-sharing cells:
 * PathExists only reports whether the goal is reached, while CalculatePath also records where each
 * cell was reached from and turns that trail into corner points. CalculatePath writes to lists
 * shared by all its calls on this component, so two calls must not overlap.
 */
#include "platform/ui/NavigationGrid.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <set>
#include <utility>
#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/TileGrid.h"

namespace Engine {

bool NavigationGrid::Walkable(int x, int y) const {
    // Areas may overlap, and one without exactly four numbers is ignored. Both ends count: [0, 0,
    // 2, 1] covers 3 x 2 cells.
    for (const auto& a : walkable)
        if (a.size() == 4 && x >= a[0] && y >= a[1] && x <= a[2] && y <= a[3]) return true;
    return false;
}

bool NavigationGrid::IsWalkable(Vec2 world) const {
    auto* grid = Owner() ? Owner()->GetComponent<TileGrid>() : nullptr;
    if (!grid) return false;
    const Cell c = grid->WorldToCell(world);
    return Walkable(c.x, c.y);
}

bool NavigationGrid::SamplePosition(Vec2 world, float maxDistance, Vec2& hit) const {
    auto* grid = Owner() ? Owner()->GetComponent<TileGrid>() : nullptr;
    if (!grid) return false;
    if (IsWalkable(world)) {
        hit = world;
        return true;
    }
    bool found = false;
    float best = maxDistance;
    for (const auto& a : walkable) {
        if (a.size() != 4) continue;
        for (int x = a[0]; x <= a[2]; ++x)
            for (int y = a[1]; y <= a[3]; ++y) {
                const Vec2 centre = grid->GetCellCenterWorld({x, y});
                const float d = (centre - world).Length();
                // `best` starts at maxDistance and shrinks with each match, so a centre exactly at
                // the limit still counts and the later of two equally near centres wins. `hit`
                // stays untouched when nothing matches.
                if (d <= best) {
                    best = d;
                    hit = centre;
                    found = true;
                }
            }
    }
    return found;
}

bool NavigationGrid::PathExists(Vec2 from, Vec2 to) const {
    auto* grid = Owner() ? Owner()->GetComponent<TileGrid>() : nullptr;
    if (!grid) return false;
    const Cell start = grid->WorldToCell(from), goal = grid->WorldToCell(to);
    if (!Walkable(start.x, start.y) || !Walkable(goal.x, goal.y)) return false;
    std::set<std::pair<int, int>> seen{{start.x, start.y}};
    std::deque<Cell> open{start};
    while (!open.empty()) {
        const Cell c = open.front();
        open.pop_front();
        if (c == goal) return true;
        for (const Cell step : {Cell{1, 0}, Cell{-1, 0}, Cell{0, 1}, Cell{0, -1}}) {
            const Cell n = c + step;
            // Cells are marked when queued, not when taken out, so each enters the queue at most
            // once and the search ends.
            if (Walkable(n.x, n.y) && seen.insert({n.x, n.y}).second) open.push_back(n);
        }
    }
    return false;
}

bool NavigationGrid::CalculatePath(Vec2 from, Vec2 to, NavigationPath& path) const {
    path.Clear();
    auto* grid = Owner() ? Owner()->GetComponent<TileGrid>() : nullptr;
    if (!grid) return false;
    const Cell start = grid->WorldToCell(from), goal = grid->WorldToCell(to);
    if (!Walkable(start.x, start.y) || !Walkable(goal.x, goal.y)) return false;
    // Breadth first over the box around the walkable areas: each cell remembers the cell it was
    // reached from.
    int minX = start.x, minY = start.y, maxX = start.x, maxY = start.y;
    // The box must hold every walkable cell, because the search indexes cameFrom_ with no range
    // check beyond Walkable.
    for (const auto& a : walkable)
        if (a.size() == 4) {
            minX = std::min(minX, a[0]);
            minY = std::min(minY, a[1]);
            maxX = std::max(maxX, a[2]);
            maxY = std::max(maxY, a[3]);
        }
    const int width = maxX - minX + 1, height = maxY - minY + 1;
    // Row by row: with minX -2, minY 1 and width 5, cell (1, 3) becomes 2 * 5 + 3 = 13, and
    // cellAt(13) gives back -2 + 3 = 1 and 1 + 2 = 3.
    auto index = [&](Cell c) { return (c.y - minY) * width + (c.x - minX); };
    auto cellAt = [&](int i) { return Cell{minX + i % width, minY + i / width}; };
    cameFrom_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), -1);
    open_.clear();
    // The start is its own predecessor, which marks it as seen.
    cameFrom_[static_cast<std::size_t>(index(start))] = index(start);
    open_.push_back(index(start));
    bool found = false;
    // Entries are read by position and never removed, so open_ may grow inside the loop.
    for (std::size_t head = 0; head < open_.size(); ++head) {
        const Cell c = cellAt(open_[head]);
        if (c == goal) {
            found = true;
            break;
        }
        for (const Cell step : {Cell{1, 0}, Cell{-1, 0}, Cell{0, 1}, Cell{0, -1}}) {
            const Cell n = c + step;
            if (!Walkable(n.x, n.y)) continue;
            int& before = cameFrom_[static_cast<std::size_t>(index(n))];
            if (before >= 0) continue;
            before = open_[head];
            open_.push_back(index(n));
        }
    }
    if (!found) return false;
    cells_.clear();
    // Follows the predecessors back from the goal, which gives the cells in reverse order.
    for (int i = index(goal);; i = cameFrom_[static_cast<std::size_t>(i)]) {
        cells_.push_back(i);
        if (i == index(start)) break;
    }
    std::reverse(cells_.begin(), cells_.end());
    path.corners.push_back(from);
    // The centres where the walk turns; the first and last cells are the two positions themselves.
    for (std::size_t i = 1; i + 1 < cells_.size(); ++i) {
        const Cell previous = cellAt(cells_[i - 1]), here = cellAt(cells_[i]), next = cellAt(cells_[i + 1]);
        const Cell in{here.x - previous.x, here.y - previous.y};
        const Cell out{next.x - here.x, next.y - here.y};
        // Only a change of direction adds a point: for cells (0,0), (1,0), (2,0), (2,1) that is
        // the centre of (2,0) alone. When start and goal share a cell, the path is just the two
        // positions.
        if (!(in == out)) path.corners.push_back(grid->GetCellCenterWorld(here));
    }
    path.corners.push_back(to);
    return true;
}

PF_COMPONENT(NavigationGrid, "NavigationGrid", .Field("walkable", &NavigationGrid::walkable));

}  // namespace Engine
