/*
 * Reads the saved crafting state afresh on each call and joins it with the recipe definitions of
 * the game data; no result is kept between calls, so callers see the state as it is at that
 * moment.
 */
#include "world/merchant/ProgressCache.h"

#include <algorithm>

#include "data/CraftBuildingData.h"
#include "data/GameData.h"
#include "data/records/CraftingState.h"
#include "platform/base/Log.h"

namespace Pebblefen::World {

ProgressCache::ProgressCache(std::shared_ptr<Data::GameData> gameData,
                             std::shared_ptr<Framework::Data::ISaveManager<Data::CraftingState>> crafting)
    : gameData_(std::move(gameData)), crafting_(std::move(crafting)) {}

std::map<Data::BuildingId, int> ProgressCache::AvailableBuildings() const {
    std::map<Data::BuildingId, int> buildings;
    // Being listed is enough: the building's state is not looked at, and the information lies in
    // the keys.
    for (const auto& [id, state] : crafting_->Data().CraftBuildingState) buildings[id] = 1;
    return buildings;
}

std::vector<Data::TaskRequirement> ProgressCache::AllAvailableItems() const {
    const auto& crafting = crafting_->Data();
    std::vector<Data::TaskRequirement> items;
    for (Data::TileType type : crafting.AvailableResources) {
        Data::TaskRequirement item;
        item.Init(type, 0, 1);
        items.push_back(item);
    }
    for (const auto& entry : AvailableBuildings()) {
        const Data::BuildingId id = entry.first;
        const auto& definitions = gameData_->CraftBuildings;
        auto definition = std::find_if(definitions.begin(), definitions.end(),
                                       [id](const Data::CraftBuildingData& d) { return d.BuildingId == id; });
        if (definition == definitions.end()) {
            Engine::Log::Warning("[ProgressCache] The crafting building " + Data::ToString(id) +
                                 " has no definition; its recipes are left out");
            continue;
        }
        // The id was taken from this same map, so at() finds it.
        const auto& available = crafting.CraftBuildingState.at(id).AvailableRecipes;
        // Walking the definition's recipes, not the saved names, gives the definition's order,
        // ignores saved names that no longer match a recipe and adds a recipe once even if its
        // name is saved twice. Equal rewards from different recipes are all kept.
        for (const auto& recipe : definition->Recipes)
            if (std::find(available.begin(), available.end(), recipe.CachedName) != available.end())
                items.push_back(recipe.Reward);
    }
    return items;
}

}  // namespace Pebblefen::World
