#pragma once
// The crafting record's recipe lists, changed in one place: a building-upgrade reward (a task's,
// a dialog's giveRecipe) adds its recipe and a level; the window's unlock pays its coins and
// lists the recipe once; the upgrade raises the level. Each change is force-saved at once, a
// payment and what it buys in one commit. One for the whole run.
#include <memory>
#include <optional>
#include <string>

#include "data/BuildingId.h"
#include "platform/di/Deps.h"
#include "rewards/IBuildingRecipes.h"

namespace Pebblefen::Core {
class ISendAnalyticsCommand;
}
namespace Pebblefen::Data {
class CraftingState;
struct RecipeData;
}  // namespace Pebblefen::Data
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
class ISaveCommits;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Rewards {
class CurrencyTracker;
}

namespace Pebblefen::World {

class CraftingRecipes final : public Rewards::IBuildingRecipes {
public:
    using Record = Framework::Data::ISaveManager<Data::CraftingState>;
    using Interfaces = Di::Interfaces<Rewards::IBuildingRecipes>;
    using Deps = Di::Deps<Record, Core::ISendAnalyticsCommand, Di::Optional<Rewards::CurrencyTracker>,
                          Di::Optional<Framework::Data::ISaveCommits>>;
    CraftingRecipes(std::shared_ptr<Record> crafting, std::shared_ptr<Core::ISendAnalyticsCommand> analytics,
                    Di::Optional<Rewards::CurrencyTracker> wallet = {},
                    Di::Optional<Framework::Data::ISaveCommits> commits = {});

    bool AddUpgradeRecipe(Data::BuildingId building, const std::string& recipe) override;
    // Pays the recipe's UnlockCost in coins and lists it as unlocked, in one commit. False, with
    // nothing taken, when the coins fall short, the building has no record, or the recipe is
    // unlocked already (a second unlock is no second payment).
    bool UnlockRecipe(Data::BuildingId building, const Data::RecipeData& recipe);
    // One level up, saved; the new level, none for a building without a record (error "No
    // building found with id {0}").
    std::optional<int> Upgrade(Data::BuildingId building);

private:
    std::shared_ptr<Record> crafting_;
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_;
    std::shared_ptr<Rewards::CurrencyTracker> wallet_;
    std::shared_ptr<Framework::Data::ISaveCommits> commits_;
};

}  // namespace Pebblefen::World
