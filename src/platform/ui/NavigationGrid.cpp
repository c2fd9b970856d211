#include "platform/ui/NavigationGrid.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <set>
#include <utility>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/TileGrid.h"

namespace Engine {

bool NavigationGrid::Walkable(int x, int y) const {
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
    // Breadth first: each cell remembers the cell it was reached from.
    std::map<std::pair<int, int>, Cell> cameFrom{{{start.x, start.y}, start}};
    std::deque<Cell> open{start};
    bool found = false;
    while (!open.empty() && !found) {
        const Cell c = open.front();
        open.pop_front();
        if (c == goal) {
            found = true;
            break;
        }
        for (const Cell step : {Cell{1, 0}, Cell{-1, 0}, Cell{0, 1}, Cell{0, -1}}) {
            const Cell n = c + step;
            if (Walkable(n.x, n.y) && cameFrom.emplace(std::make_pair(n.x, n.y), c).second) open.push_back(n);
        }
    }
    if (!found) return false;
    std::vector<Cell> cells;
    for (Cell c = goal;; c = cameFrom.at({c.x, c.y})) {
        cells.push_back(c);
        if (c == start) break;
    }
    std::reverse(cells.begin(), cells.end());
    path.corners.push_back(from);
    // The centres where the walk turns; the first and last cells are the two positions themselves.
    for (std::size_t i = 1; i + 1 < cells.size(); ++i) {
        const Cell in{cells[i].x - cells[i - 1].x, cells[i].y - cells[i - 1].y};
        const Cell out{cells[i + 1].x - cells[i].x, cells[i + 1].y - cells[i].y};
        if (!(in == out)) path.corners.push_back(grid->GetCellCenterWorld(cells[i]));
    }
    path.corners.push_back(to);
    return true;
}

PF_COMPONENT(NavigationGrid, "NavigationGrid", .Field("walkable", &NavigationGrid::walkable));

}  // namespace Engine
