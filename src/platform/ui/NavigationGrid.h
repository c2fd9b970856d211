#pragma once
// The cells a walking character may stand on: a cell grid (TileGrid on the same object) with the
// cells of `walkable` filled, each area [minX, minY, maxX, maxY] in whole cells, inclusive.
// Paths go between cells that share a side.
//
//   Engine::NavigationPath path;
//   if (grid.CalculatePath(from, to, path)) walker.Follow(path.corners);
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {

// A walk from one position to another: the points to pass, the start first and the destination
// last (a point where the walk turns in between). Reused between calculations.
struct NavigationPath {
    std::vector<Vec2> corners;
    void Clear() { corners.clear(); }
};

class NavigationGrid : public Component {
public:
    std::vector<std::vector<int>> walkable;

    bool IsWalkable(Vec2 world) const;
    // The position itself when walkable, else the nearest walkable cell's centre no farther than
    // maxDistance; false when there is none.
    bool SamplePosition(Vec2 world, float maxDistance, Vec2& hit) const;
    // Whether a walk leads from one walkable position to the other.
    bool PathExists(Vec2 from, Vec2 to) const;
    // The shortest walk over the cells from one walkable position to the other (side by side,
    // cell centres between the two positions, straight runs joined); false, with `path`
    // cleared, when there is none.
    bool CalculatePath(Vec2 from, Vec2 to, NavigationPath& path) const;

private:
    bool Walkable(int x, int y) const;

    // The search's own lists, kept between walks so that a path asked for every frame (a trail
    // that follows the fox) allocates nothing once they have grown. Main thread only.
    mutable std::vector<int> cameFrom_;  // per cell of the walkable area's box: the cell before, -1 unseen
    mutable std::vector<int> open_;
    mutable std::vector<int> cells_;  // the walk found, as cell indices of that box
};

}  // namespace Engine
