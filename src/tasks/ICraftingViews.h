#pragma once
// A crafting building's window as the task cards open it (a recipe card's Go): the island world's
// crafting buildings serve it. False when no building of that id is on the loaded island.
#include "data/BuildingId.h"

namespace Pebblefen::Tasks {

class ICraftingViews {
public:
    virtual ~ICraftingViews() = default;
    virtual bool ShowCraftingView(Data::BuildingId building) = 0;
};

}  // namespace Pebblefen::Tasks
