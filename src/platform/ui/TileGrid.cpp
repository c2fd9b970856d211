/*
 * Converts between world positions and grid cells through the owner's local space: a world point
 * is inverted into it and divided by the cell size, a cell is multiplied by that size and placed
 * back.
 */
#include "platform/ui/TileGrid.h"

#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/WorldTransform.h"

namespace Engine {

namespace {
WorldTransform Placement(const Component& c) {
    auto* o = c.Owner();
    return o ? WorldTransform::Of(*o) : WorldTransform{};
}
// A size within 1e-6 of zero counts as 1, so WorldToCell never divides by zero; negative sizes
// pass through.
float Size(float s) { return std::fabs(s) > 1e-6f ? s : 1.0f; }
}  // namespace

Cell TileGrid::WorldToCell(Vec2 world) const {
    Vec2 local = Placement(*this).Inverse(world);
    // Floor keeps negatives right: -0.5 lies in cell -1, where a bare cast gives 0.
    return {static_cast<int>(std::floor(local.x / Size(cellSize.x))),
            static_cast<int>(std::floor(local.y / Size(cellSize.y)))};
}

Vec2 TileGrid::GetCellCenterWorld(Cell cell) const {
    return Placement(*this).Apply({(static_cast<float>(cell.x) + 0.5f) * Size(cellSize.x),
                                   (static_cast<float>(cell.y) + 0.5f) * Size(cellSize.y)});
}

Vec2 TileGrid::CellToWorld(Cell cell) const {
    return Placement(*this).Apply(
        {static_cast<float>(cell.x) * Size(cellSize.x), static_cast<float>(cell.y) * Size(cellSize.y)});
}

PF_COMPONENT(TileGrid, "TileGrid", .Field("cellSize", &TileGrid::cellSize));

}  // namespace Engine
