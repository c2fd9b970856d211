#pragma once
// The travel list's rows. Every traveller (the travel list, a travel trigger, the HUD's home and
// hub buttons, the end of an island's celebration) hands the island to visit as an
// IslandItemView; those that only need a destination fill Data and leave the flags false.
#include "data/CraftBuildingData.h"

namespace Pebblefen::World {

class IslandTravelView {
public:
    static constexpr const char* ViewName = "IslandTravelView";

    struct IslandItemView {
        bool IsLocked = false;          // neither explored nor completed
        bool CanExplore = false;        // locked, and its row is at most the number of islands explored
        bool CanAffordExplore = false;  // the maps balance covers the island's UnlockCost
        bool CanVisit = false;          // explored
        Data::IslandData Data;
        bool IsCompleted = false;  // in PlayerState.CompletedIslands
    };
};

}  // namespace Pebblefen::World
