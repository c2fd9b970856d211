/*
 * Snaps a container's direct children to the grid by turning each position into a cell and that
 * cell back into a position; without a grid or container nothing moves.
 */
#include "world/buildings/PrefabCluster.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/TileGrid.h"
#include "platform/ui/WorldTransform.h"

namespace Pebblefen::World {

PF_COMPONENT(PrefabCluster, "PrefabCluster",
             .Field("Grid", &PrefabCluster::Grid)
                 .Field("ChildContainer", &PrefabCluster::ChildContainer)
                 .Field("Prefab", &PrefabCluster::Prefab)
                 .Field("Radius", &PrefabCluster::Radius)
                 .Field("NumObjects", &PrefabCluster::NumObjects));

void PrefabCluster::SnapToGrid() {
    auto* grid = Grid.Get();
    auto* container = ChildContainer.Get();
    if (!grid || !container) return;
    // Children standing in the same cell end at the same spot; none is pushed to a free one.
    for (const auto& child : container->Children())
        Engine::SetWorldPosition(*child, grid->CellToWorld(grid->WorldToCell(Engine::WorldPositionOf(*child))));
}

}  // namespace Pebblefen::World
