#pragma once
// The recipe a building-upgrade reward gives when it names none: a building the player has whose
// level is below its number of recipes, picked at random, and its first recipe in definition
// order that is neither available to it yet nor unlocked from the start (a recipe every player
// has is never announced again).
#include <memory>
#include <string>

#include "data/BuildingId.h"
#include "platform/di/Deps.h"

namespace Engine {
class IRandomSource;
}
namespace Pebblefen::Data {
class CraftingState;
class GameData;
}  // namespace Pebblefen::Data
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}

namespace Pebblefen::World {

class CraftingRecipeFinder {
public:
    using Record = Framework::Data::ISaveManager<Data::CraftingState>;
    using Deps = Di::Deps<Record, Data::GameData, Engine::IRandomSource>;
    CraftingRecipeFinder(std::shared_ptr<Record> crafting, std::shared_ptr<Data::GameData> gameData,
                         std::shared_ptr<Engine::IRandomSource> random);

    // True with the building and the recipe; false with None and an empty name (the warnings
    // "No buildings found for next recipe unlock" or "No recipes found for next recipe unlock").
    // A saved building without a definition is an error, logged and left out.
    bool GetNextRecipeToUnlock(Data::BuildingId& buildingId, std::string& recipe) const;

private:
    std::shared_ptr<Record> crafting_;
    std::shared_ptr<Data::GameData> gameData_;
    std::shared_ptr<Engine::IRandomSource> random_;
};

}  // namespace Pebblefen::World
