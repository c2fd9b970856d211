#pragma once
// What the player can make at the moment, as the merchant's dynamic sets see it: the item types
// the crafting state lists as available resources (each as a level-0 requirement), then the
// rewards of the recipes each built crafting building has available.
#include <map>
#include <memory>
#include <vector>

#include "data/BuildingId.h"
#include "data/TaskRequirement.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Data {
class CraftingState;
class GameData;
}  // namespace Pebblefen::Data

namespace Pebblefen::World {

class ProgressCache final {
public:
    using Deps = Di::Deps<Data::GameData, Framework::Data::ISaveManager<Data::CraftingState>>;
    ProgressCache(std::shared_ptr<Data::GameData> gameData,
                  std::shared_ptr<Framework::Data::ISaveManager<Data::CraftingState>> crafting);

    // Every building the crafting state lists, mapped to 1.
    std::map<Data::BuildingId, int> AvailableBuildings() const;
    // The available resources first, then each listed building's available recipes' rewards. A
    // building without a definition in the game data (gone after a content update) is skipped,
    // with a log.
    std::vector<Data::TaskRequirement> AllAvailableItems() const;

private:
    std::shared_ptr<Data::GameData> gameData_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::CraftingState>> crafting_;
};

}  // namespace Pebblefen::World
