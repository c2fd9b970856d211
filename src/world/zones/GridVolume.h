#pragma once
// A set of cells of an island's grid, kept as the cells' centres in the volume's own space so the
// set moves with its object. Cells are whole-number (x, y, z) cells of ParentGrid (z counts whole
// units); two points are one when all three coordinates are exactly equal. The scene lists the
// starting cells under Cells (z 0).
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Engine {
class TileGrid;
}

namespace Pebblefen::World {

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr bool operator==(const Vec3&) const = default;
};

struct GridCell {
    int x = 0, y = 0, z = 0;
    constexpr bool operator==(const GridCell&) const = default;
};

class GridVolume : public Engine::Component {
public:
    Engine::Ref<Engine::TileGrid> ParentGrid;  // the grid on this object or a parent when unset
    std::vector<Vec3> Positions;
    std::vector<Engine::Vec2> Cells;  // set in the scene: the cells the volume starts with

    void Awake() override;
    // Takes in the scene's starting cells once; every change and clearing does it first, since a volume under
    // an object that is switched off at load (a finished task's marker) never wakes.
    void Seed();

    virtual void AddPosition(GridCell cell);
    virtual void RemovePosition(GridCell cell);
    bool HasPosition(GridCell cell) const;
    virtual void Clear();

    // A position of the list in world space, and the grid cell that holds a world point.
    Vec3 WorldPoint(const Vec3& local) const;
    GridCell WorldToCell(const Vec3& world) const;
    // The world point of a cell's lower-left corner (z as it is).
    Vec3 CellToWorld(GridCell cell) const;
    const Engine::TileGrid* Grid() const;

protected:
    // Adds a cell to the list only (the scene's starting cells and the slime's own adds).
    void AddToList(GridCell cell);
    void RemoveFromList(GridCell cell);
    Vec3 LocalOfCell(GridCell cell) const;

private:
    bool seeded_ = false;
};

}  // namespace Pebblefen::World
