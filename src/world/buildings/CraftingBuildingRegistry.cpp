/*
 * Maps building ids to pointers it does not own, so a building must unregister before it is
 * destroyed, or a later lookup would hand out a dangling pointer.
 */
#include "world/buildings/CraftingBuildingRegistry.h"

#include "world/buildings/CraftingBuilding.h"

namespace Pebblefen::World {

void CraftingBuildingRegistry::Register(CraftingBuilding& building) { buildings_[building.BuildingId] = &building; }

void CraftingBuildingRegistry::Unregister(CraftingBuilding& building) {
    auto it = buildings_.find(building.BuildingId);
    // A later building of the same id replaced this one: it stays.
    if (it != buildings_.end() && it->second == &building) buildings_.erase(it);
}

// False means no building holds that id; true says only that the building was found and asked to
// open.
bool CraftingBuildingRegistry::ShowCraftingView(Data::BuildingId building) {
    auto* found = Find(building);
    if (!found) return false;
    found->ShowCraftingView();
    return true;
}

CraftingBuilding* CraftingBuildingRegistry::Find(Data::BuildingId id) const {
    auto it = buildings_.find(id);
    return it == buildings_.end() ? nullptr : it->second;
}

}  // namespace Pebblefen::World
