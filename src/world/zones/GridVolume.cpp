/*
 * Keeps a set of grid cells as points in its object's local space, converting through the grid and
 * the object's transform in both directions. Adding, removing and looking up all turn the cell
 * into its local centre and compare the points exactly. The starting cells are taken in once, by
 * waking or by the first change, whichever comes first. Without a grid, cells count as unit
 * squares from the world origin.
 */
#include "world/zones/GridVolume.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/TileGrid.h"
#include "platform/ui/WorldTransform.h"

namespace Pebblefen::World {

PF_COMPONENT(GridVolume, "GridVolume",
             .Field("ParentGrid", &GridVolume::ParentGrid).Field("Cells", &GridVolume::Cells));

void GridVolume::Awake() { Seed(); }

void GridVolume::Seed() {
    if (seeded_) return;
    seeded_ = true;
    // Rounds to the nearest whole cell, halves away from zero: 2.5 gives 3 and -0.5 gives -1.
    // AddToList is used because AddPosition is virtual and would run an override for the starting
    // cells.
    for (const auto& c : Cells) AddToList({static_cast<int>(std::lround(c.x)), static_cast<int>(std::lround(c.y)), 0});
}

const Engine::TileGrid* GridVolume::Grid() const {
    if (auto* g = ParentGrid.Get()) return g;
    auto* o = Owner();
    return o ? o->GetComponentInParent<Engine::TileGrid>() : nullptr;
}

// The cell's centre goes from the grid to world space, then into the object's own space. Only x
// and y are transformed; z is carried over as it is.
Vec3 GridVolume::LocalOfCell(GridCell cell) const {
    const auto* grid = Grid();
    const Engine::Vec2 world = grid
                                   ? grid->GetCellCenterWorld({cell.x, cell.y})
                                   : Engine::Vec2{static_cast<float>(cell.x) + 0.5f, static_cast<float>(cell.y) + 0.5f};
    const auto* o = Owner();
    const Engine::Vec2 local = o ? Engine::WorldTransform::Of(*o).Inverse(world) : world;
    return {local.x, local.y, static_cast<float>(cell.z)};
}

Vec3 GridVolume::WorldPoint(const Vec3& local) const {
    const auto* o = Owner();
    const Engine::Vec2 world =
        o ? Engine::WorldTransform::Of(*o).Apply({local.x, local.y}) : Engine::Vec2{local.x, local.y};
    return {world.x, world.y, local.z};
}

// Floors instead of truncating, so that points below zero fall in the right cell: without a grid,
// x = -0.2 is in cell -1, not 0.
GridCell GridVolume::WorldToCell(const Vec3& world) const {
    const auto* grid = Grid();
    const Engine::Cell c =
        grid ? grid->WorldToCell({world.x, world.y})
             : Engine::Cell{static_cast<int>(std::floor(world.x)), static_cast<int>(std::floor(world.y))};
    return {c.x, c.y, static_cast<int>(std::floor(world.z))};
}

Vec3 GridVolume::CellToWorld(GridCell cell) const {
    const auto* grid = Grid();
    const Engine::Vec2 w = grid ? grid->CellToWorld({cell.x, cell.y})
                                : Engine::Vec2{static_cast<float>(cell.x), static_cast<float>(cell.y)};
    return {w.x, w.y, static_cast<float>(cell.z)};
}

void GridVolume::AddToList(GridCell cell) {
    const Vec3 p = LocalOfCell(cell);
    if (std::find(Positions.begin(), Positions.end(), p) == Positions.end()) Positions.push_back(p);
}

// Recomputes the point just as adding did. Once the object has moved against the grid, the same
// cell gives a different point.
void GridVolume::RemoveFromList(GridCell cell) { std::erase(Positions, LocalOfCell(cell)); }

void GridVolume::AddPosition(GridCell cell) {
    Seed();
    AddToList(cell);
}

void GridVolume::RemovePosition(GridCell cell) {
    Seed();
    RemoveFromList(cell);
}

// Being const, it does not seed: the starting cells count only after Awake or a change has taken
// them in.
bool GridVolume::HasPosition(GridCell cell) const {
    const Vec3 p = LocalOfCell(cell);
    return std::find(Positions.begin(), Positions.end(), p) != Positions.end();
}

void GridVolume::Clear() {
    // Marks the starting cells as taken in, or a later Awake or AddPosition would bring them back
    // into the emptied set.
    seeded_ = true;
    Positions.clear();
}

}  // namespace Pebblefen::World
