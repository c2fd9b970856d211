#pragma once
// What the crafting buildings and their window say to each other, and the records the window is
// drawn from. The window fires the first three (craft, unlock, upgrade) and calls the building's
// Rush; the building answers with the queue's and the recipes' updates.
#include <memory>
#include <string>
#include <vector>

#include "data/BuildingId.h"
#include "data/CraftBuildingData.h"

namespace Pebblefen::World {

class CraftingBuilding;

// One row of a building's queue, made fresh for each display.
struct CraftingQueueItem {
    bool IsActive = false;  // a job; false for an empty row
    bool IsComplete = false;
    std::string TimeRemaining;  // formatted with seconds
    float Progress = 0;         // 1 when the job starts, 0 when it is done
    bool CanRush = false;
    std::string Sprite;  // the crafted item's board picture (its atlas name)
    int RushCost = 0;
    const Data::RecipeData* Recipe = nullptr;
    float SecondsRemaining = 0;
    std::string JobId;
};

// A row of the window's recipe list.
struct RecipeListItem {
    std::string Name;
    std::string Sprite;
    bool IsBuildDisabled = true;
    bool IsLocked = true;
    const Data::RecipeData* Data = nullptr;
};

struct CraftingViewData {
    CraftingBuilding* ActiveBuilding = nullptr;
    std::vector<CraftingQueueItem> QueueItems;
    std::vector<const Data::RecipeData*> AvailableRecipes;
    int Level = 0;
};

struct StartCraftJobSignal {
    Data::BuildingId BuildingId = Data::BuildingId::None;
    const Data::RecipeData* Recipe = nullptr;
};

struct UnlockRecipeSignal {
    Data::BuildingId BuildingId = Data::BuildingId::None;
    const RecipeListItem* Item = nullptr;  // none when the window passed something else
};

struct UpgradeBuildingSignal {
    Data::BuildingId BuildingId = Data::BuildingId::None;
    const void* Source = nullptr;  // the window that asked, or none
};

struct UpdateCraftingQueueSignal {
    Data::BuildingId BuildingId = Data::BuildingId::None;
    bool IsUpdate = false;
    bool IsRemove = false;
    CraftingQueueItem Job;
    int Index = 0;
};

struct UpdateCraftingRecipeSignal {
    const Data::RecipeData* Data = nullptr;
};

}  // namespace Pebblefen::World
