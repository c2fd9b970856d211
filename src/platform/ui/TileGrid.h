#pragma once
// A grid of cells laid over its object, as tilemaps and boards use it. In the object's local
// space cell (x, y) spans [x, x + 1) by [y, y + 1) cells of cellSize, y up, so cell (0, 0) has
// its lower-left corner at the object's position and its centre half a cell up and right. The
// object's world placement (position, scale, rotation) carries the whole grid.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {

struct Cell {
    int x = 0, y = 0;
    constexpr bool operator==(const Cell&) const = default;
    constexpr Cell operator+(Cell o) const { return {x + o.x, y + o.y}; }
};

class TileGrid : public Component {
public:
    Vec2 cellSize{1, 1};

    // The cell that contains a world position.
    Cell WorldToCell(Vec2 world) const;
    // The world position of a cell's centre, and of its lower-left corner.
    Vec2 GetCellCenterWorld(Cell cell) const;
    Vec2 CellToWorld(Cell cell) const;
};

}  // namespace Engine
