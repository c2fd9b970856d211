#pragma once
// The saved state of one crafting building: its level, the jobs in its queue and its recipes.
#include <string>
#include <vector>

namespace Pebblefen::Data {

// One queued job.
struct CraftingRecipeState {
    bool IsActive = false;
    std::string RecipeId;
    float TimeRemainingSeconds = 0;  // finished at 0 or below
    // The job's own id, kept from its start to its collection: the crafted item's delivery is
    // claimed under it, so it arrives once whatever moment a stop hits. Empty in older saves
    // until the building gives it one.
    std::string JobId;
    bool operator==(const CraftingRecipeState&) const = default;
};

struct CraftingBuildingState {
    int Level = 0;
    std::vector<CraftingRecipeState> ProductionQueue;
    std::vector<std::string> UnlockedRecipes;
    std::vector<std::string> AvailableRecipes;
    bool operator==(const CraftingBuildingState&) const = default;
};

}  // namespace Pebblefen::Data
