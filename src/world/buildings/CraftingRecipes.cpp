/*
 * Changes a building's entry in the crafting record in place, looked up by building id, then
 * force-saves it and sends an analytics event, in that order, so an event reports a change already
 * handed to the save. A building without an entry is refused before anything changes; none is
 * created here. The wallet and the commit service are optional: unlocking refuses without the
 * wallet, while the commit service merely groups the writes of a paid unlock.
 */
#include "world/buildings/CraftingRecipes.h"

#include <algorithm>
#include <optional>

#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "data/CraftBuildingData.h"
#include "data/records/CraftingState.h"
#include "framework/data/ISaveCommits.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "rewards/CurrencyTracker.h"

namespace Pebblefen::World {

namespace {
bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}
}  // namespace

CraftingRecipes::CraftingRecipes(std::shared_ptr<Record> crafting,
                                 std::shared_ptr<Core::ISendAnalyticsCommand> analytics,
                                 Di::Optional<Rewards::CurrencyTracker> wallet,
                                 Di::Optional<Framework::Data::ISaveCommits> commits)
    : crafting_(std::move(crafting)),
      analytics_(std::move(analytics)),
      wallet_(wallet.Shared()),
      commits_(commits.Shared()) {}

// Puts the recipe in both the available and the unlocked list, where UnlockRecipe fills the
// unlocked one alone, and raises the level in the same save: a building at level 1 ends at 2. No
// coins are involved.
bool CraftingRecipes::AddUpgradeRecipe(Data::BuildingId building, const std::string& recipe) {
    auto& buildings = crafting_->Data().CraftBuildingState;
    auto it = buildings.find(building);
    if (it == buildings.end()) {
        Engine::Log::Error("No building found with id " + Data::ToString(building));
        return false;
    }
    auto& state = it->second;
    state.AvailableRecipes.push_back(recipe);
    state.UnlockedRecipes.push_back(recipe);
    state.Level += 1;
    crafting_->ForceSave();
    analytics_->Invoke(Core::PebblefenEvents::CraftingBuildingUpgraded,
                       {{"BuildingId", Data::ToString(building)}, {"Level", std::to_string(state.Level)}});
    return true;
}

bool CraftingRecipes::UnlockRecipe(Data::BuildingId building, const Data::RecipeData& recipe) {
    auto& buildings = crafting_->Data().CraftBuildingState;
    auto it = buildings.find(building);
    // Without a wallet the price can't be taken, so the unlock is refused rather than given free.
    if (it == buildings.end() || !wallet_) return false;
    auto& unlocked = it->second.UnlockedRecipes;
    if (Contains(unlocked, recipe.CachedName)) return false;
    // Tested before anything is touched, so a refusal needs no undoing. A balance equal to the
    // cost is enough: 50 coins buy a recipe costing 50, 49 don't.
    if (wallet_->GoldBalance() < static_cast<float>(recipe.UnlockCost)) return false;
    {
        // The scope spans the payment, the listing and the save, and ends with this block, before
        // analytics are told. Without a commit service the same steps run ungrouped.
        std::optional<Framework::Data::ISaveCommits::Scope> commit;
        if (commits_) commit.emplace(commits_->BeginCommit());
        wallet_->ModifyBalance(-static_cast<float>(recipe.UnlockCost), "RecipeUnlock", "None");
        unlocked.push_back(recipe.CachedName);
        crafting_->ForceSave();
    }
    analytics_->Invoke(Core::PebblefenEvents::CraftingRecipeUnlocked,
                       {{"BuildingId", Data::ToString(building)}, {"Recipe", recipe.CachedName}});
    return true;
}

// Takes no payment; a price has to be settled by the caller.
std::optional<int> CraftingRecipes::Upgrade(Data::BuildingId building) {
    auto& buildings = crafting_->Data().CraftBuildingState;
    auto it = buildings.find(building);
    if (it == buildings.end()) {
        Engine::Log::Error("No building found with id " + Data::ToString(building));
        return std::nullopt;
    }
    it->second.Level += 1;
    crafting_->ForceSave();
    analytics_->Invoke(Core::PebblefenEvents::CraftingBuildingUpgraded,
                       {{"BuildingId", Data::ToString(building)}, {"Level", std::to_string(it->second.Level)}});
    return it->second.Level;
}

}  // namespace Pebblefen::World
