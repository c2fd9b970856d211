/*
 * Grants a recipe when either of two shrine tasks is in the completed set: it goes into the
 * blacksmith's available and unlocked lists, and the level rises by one.
 */
#include "data/fixes/V003ButterflyRecipeFix.h"

#include <algorithm>
#include <utility>

namespace Pebblefen::Data {

V003ButterflyRecipeFix::V003ButterflyRecipeFix(
    std::shared_ptr<Framework::Data::ISaveManager<Data::TaskState>> taskState)
    : taskState_(std::move(taskState)) {}

void V003ButterflyRecipeFix::Apply(CraftingState& data) {
    const auto& completed = taskState_->Data().CompletedTasksHash;
    if (!completed.contains(ShrineTask) && !completed.contains(CaveShrineTask)) return;
    CraftingBuildingState& blacksmith = data.CraftBuildingState[BuildingId::Blacksmith];
    auto& available = blacksmith.AvailableRecipes;
    // The available list guards the whole grant. If the recipe is there, the unlocked list and
    // level stay untouched, so the level can't rise twice for it.
    if (std::find(available.begin(), available.end(), Recipe) != available.end()) return;
    available.emplace_back(Recipe);
    blacksmith.UnlockedRecipes.emplace_back(Recipe);
    ++blacksmith.Level;
}

}  // namespace Pebblefen::Data
