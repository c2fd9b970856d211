/*
 * Chooses the next recipe to unlock from the saved crafting state and the game's definitions,
 * changing neither. Each saved building below its recipe count becomes a candidate, one is drawn
 * at random, and its definition is walked in order to the first recipe the building lacks. The
 * result comes back through the two reference parameters, which are reset first, so a false return
 * leaves None and an empty name.
 */
#include "world/buildings/CraftingRecipeFinder.h"

#include <algorithm>
#include <vector>

#include "data/CraftBuildingData.h"
#include "data/GameData.h"
#include "data/records/CraftingState.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "platform/base/RandomSource.h"

namespace Pebblefen::World {

namespace {
// The pointer leads into the game data's own list, so it holds only while that list is unchanged.
const Data::CraftBuildingData* Definition(const Data::GameData& gameData, Data::BuildingId id) {
    for (const auto& building : gameData.CraftBuildings)
        if (building.BuildingId == id) return &building;
    return nullptr;
}
}  // namespace

CraftingRecipeFinder::CraftingRecipeFinder(std::shared_ptr<Record> crafting, std::shared_ptr<Data::GameData> gameData,
                                           std::shared_ptr<Engine::IRandomSource> random)
    : crafting_(std::move(crafting)), gameData_(std::move(gameData)), random_(std::move(random)) {}

bool CraftingRecipeFinder::GetNextRecipeToUnlock(Data::BuildingId& buildingId, std::string& recipe) const {
    buildingId = Data::BuildingId::None;
    recipe.clear();
    struct Candidate {
        Data::BuildingId id;
        const Data::CraftBuildingData* definition;
        const std::vector<std::string>* available;
    };
    std::vector<Candidate> candidates;
    for (const auto& [id, state] : crafting_->Data().CraftBuildingState) {
        const auto* definition = Definition(*gameData_, id);
        if (!definition) {
            Engine::Log::Error("No building data found for building with id " + Data::ToString(id));
            continue;
        }
        // With three recipes, levels up to 2 qualify and level 3 does not.
        if (state.Level < static_cast<int>(definition->Recipes.size()))
            candidates.push_back({id, definition, &state.AvailableRecipes});
    }
    if (candidates.empty()) {
        Engine::Log::Warning("No buildings found for next recipe unlock");
        return false;
    }
    // The empty case has returned above, so there is at least one entry to draw from.
    const auto& picked = candidates[static_cast<std::size_t>(random_->Range(0, static_cast<int>(candidates.size())))];
    std::vector<std::string> seen;
    for (const auto& r : picked.definition->Recipes) {
        // The first entry of a name decides for all its repeats: if that one is unlocked from the
        // start, a later locked duplicate is not offered.
        if (std::find(seen.begin(), seen.end(), r.CachedName) != seen.end()) continue;
        seen.push_back(r.CachedName);
        if (r.Unlocked) continue;
        if (std::find(picked.available->begin(), picked.available->end(), r.CachedName) != picked.available->end())
            continue;
        buildingId = picked.id;
        recipe = r.CachedName;
        return true;
    }
    Engine::Log::Warning("No recipes found for next recipe unlock");
    return false;
}

}  // namespace Pebblefen::World
