#pragma once
// The crafting buildings' recipes as a building-upgrade reward reaches them: the crafting
// service of the island world implements it (bound for the whole run), so a reward, a dialog's
// recipe or an upgrade all change a building's lists in one place.
#include <string>

#include "data/BuildingId.h"

namespace Pebblefen::Rewards {

class IBuildingRecipes {
public:
    virtual ~IBuildingRecipes() = default;
    // The recipe becomes available and unlocked at the building, whose level rises by one, saved
    // at once. False, with nothing changed, for a building the player has no record of (the error
    // "No building found with id {0}" is logged).
    virtual bool AddUpgradeRecipe(Data::BuildingId building, const std::string& recipe) = 0;
};

}  // namespace Pebblefen::Rewards
