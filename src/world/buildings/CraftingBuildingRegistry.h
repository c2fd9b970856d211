#pragma once
// The crafting buildings of the loaded island by their id: each registers when it starts and
// leaves when it is destroyed, so the registry holds the island's buildings only. One for the
// whole run. The producer focus asks it whether the building that makes an item is here; a
// recipe card's Go opens the building's window through it.
#include <map>

#include "data/BuildingId.h"
#include "platform/di/Deps.h"
#include "tasks/ICraftingViews.h"

namespace Pebblefen::World {

class CraftingBuilding;

class CraftingBuildingRegistry final : public Tasks::ICraftingViews {
public:
    using Interfaces = Di::Interfaces<Tasks::ICraftingViews>;
    // The window of the building of that id, when it is on the loaded island.
    bool ShowCraftingView(Data::BuildingId building) override;
    // Replaces an entry of the same id.
    void Register(CraftingBuilding& building);
    // Removes the entry of the building's id when it is this building.
    void Unregister(CraftingBuilding& building);
    bool IsRegistered(Data::BuildingId id) const { return buildings_.count(id) > 0; }
    CraftingBuilding* Find(Data::BuildingId id) const;

private:
    std::map<Data::BuildingId, CraftingBuilding*> buildings_;
};

}  // namespace Pebblefen::World
