/*
 * Draws one building's recipes and job queue from two lists of rows, Recipes and QueueItems, and
 * turns button presses into signals or a call to the building. SetData fills both lists when the
 * window is given its data; from then on UpdateQueue and UpdateRecipe change single rows and
 * redraw the list they belong to. Recipe rows are derived from the definition, the requirements
 * checker and the crafting record, so they must be rebuilt when any of these changes, while queue
 * rows arrive finished from the building. Row widgets are found by path, so a row's index ties
 * together its widgets, its list entry and its button handlers.
 */
#include "world/buildings/CraftingView.h"

#include <algorithm>
#include <string>

#include "core/ILocalizedTextProvider.h"
#include "data/GameData.h"
#include "data/records/CraftingState.h"
#include "framework/data/ISaveManager.h"
#include "framework/ui/ViewChildren.h"
#include "orders/IRequirementsChecker.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/AudioClips.h"
#include "ui/DynamicViewPresenter.h"
#include "world/buildings/CraftingBuilding.h"
#include "world/buildings/CraftingClock.h"

namespace Pebblefen::World {

using Framework::Ui::RequireChild;
using Framework::Ui::RequireChildComponent;

namespace {
std::string RecipePath(int i) { return "Window/Recipes/Recipe" + std::to_string(i); }
std::string QueuePath(int i) { return "Window/Queue/Row" + std::to_string(i); }

// Leaves out zero seconds and never goes over to hours: 45 gives "45s", 90 gives "1m 30s", 120
// gives "2m" and 3600 gives "60m".
std::string Minutes(unsigned seconds) {
    if (seconds < 60) return std::to_string(seconds) + "s";
    const unsigned m = seconds / 60, s = seconds % 60;
    return std::to_string(m) + "m" + (s ? " " + std::to_string(s) + "s" : "");
}
}  // namespace

void CraftingView::Construct(std::shared_ptr<Data::GameData> gameData,
                             std::shared_ptr<Framework::Data::ISaveManager<Data::CraftingState>> craftingState,
                             std::shared_ptr<Orders::IRequirementsChecker> requirementsChecker,
                             Di::Optional<Core::ILocalizedTextProvider> texts, Di::Optional<Ui::AudioClips> audioClips,
                             std::shared_ptr<Di::SignalBus> signals,
                             std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                             std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                             std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                             Di::Optional<Engine::Tweener> tweener) {
    gameData_ = std::move(gameData);
    craftingState_ = std::move(craftingState);
    checker_ = std::move(requirementsChecker);
    texts_ = texts.Shared();
    audioClips_ = audioClips.Shared();
    // Copied, not moved: the base class is handed the same bus at the end of this method.
    signals_ = signals;
    subscriptions_.push_back(signals_->Subscribe<UpdateCraftingQueueSignal>(
        [this](const UpdateCraftingQueueSignal& s) { UpdateQueue(s); }, *this));
    subscriptions_.push_back(signals_->Subscribe<UpdateCraftingRecipeSignal>(
        [this](const UpdateCraftingRecipeSignal& s) { UpdateRecipe(s); }, *this));
    Ui::SignalView::Construct(std::move(overlayView), std::move(viewDisplayManager), std::move(signals),
                              std::move(viewPresenter), std::move(tweener));
}

void CraftingView::Initialize() {
    // Stands until SetData is given a building with a definition, whose name replaces it.
    WindowTitle = "Tool shed";
    for (int i = 0; i < RecipeRows; ++i) {
        // Each listener captures its row index by value, since the loop variable is gone by the
        // time of a click. The handlers check the index against the current list, which may hold
        // fewer rows than the template.
        RequireChildComponent<Engine::Button>(*this, RecipePath(i) + "/Craft")
            .onClick.AddListener([this, i] { Craft(i); }, Lifetime());
        RequireChildComponent<Engine::Button>(*this, RecipePath(i) + "/Unlock")
            .onClick.AddListener([this, i] { UnlockRecipe(i); }, Lifetime());
    }
    for (int i = 0; i < QueueRows; ++i)
        RequireChildComponent<Engine::Button>(*this, QueuePath(i) + "/Rush")
            .onClick.AddListener([this, i] { Rush(i); }, Lifetime());
    RequireChildComponent<Engine::Button>(*this, "Window/Upgrade")
        .onClick.AddListener([this] { Upgrade(); }, Lifetime());
    Ui::DefaultWindowView::Initialize();
}

void CraftingView::SetData(const std::any& data) {
    // The pointer form of any_cast gives null for a wrong type instead of throwing, so bad data is
    // logged and the window keeps what it had.
    const auto* view = std::any_cast<CraftingViewData>(&data);
    if (!view) {
        Engine::Log::Error("CraftingView " + ViewName() + " was given no CraftingViewData");
        return;
    }
    // Must be set before SetRecipes, which looks up the unlocked recipes under the shown
    // building's id.
    activeBuilding_ = view->ActiveBuilding;
    recipes_ = view->AvailableRecipes;
    if (activeBuilding_ && activeBuilding_->Definition()) WindowTitle = activeBuilding_->Definition()->Name;
    SetRecipes();
    QueueItems = view->QueueItems;
    // The saved level counts from zero and the label from one: a saved level of 0 reads "Level 1 →
    // 2", so the next level shown is the saved one plus two.
    NextLevel = view->Level + 2;
    RequireChildComponent<Engine::Text>(*this, "Window/Level").text =
        "Level " + std::to_string(view->Level + 1) + "  \xE2\x86\x92  " + std::to_string(NextLevel);
    DrawQueue();
    Refresh();
}

Data::BuildingId CraftingView::ShownBuilding() const {
    return activeBuilding_ ? activeBuilding_->BuildingId : Data::BuildingId::None;
}

// Works a row out afresh from the definition and the current record, keeping no state of its own.
// The row holds a pointer to the definition, which must outlive it.
RecipeListItem CraftingView::BuildRecipeItem(const Data::RecipeData& recipe) const {
    RecipeListItem item;
    item.Data = &recipe;
    item.Name = recipe.Name;
    if (gameData_) item.Sprite = gameData_->GetMergeTileOrPlaceholder(recipe.Reward.type, recipe.Reward.level, {});
    const auto& met = checker_->CountCurrentRequirementsMet(recipe.Requirements, 1);
    // Every requirement has to be met: with two needed and one met, 1 != 2 disables crafting. This
    // counts all requirements, also those beyond the two that DrawRecipes has icons for.
    item.IsBuildDisabled = met.size() != recipe.Requirements.size();
    const auto& buildings = craftingState_->Data().CraftBuildingState;
    auto it = buildings.find(ShownBuilding());
    // The record lists recipes by CachedName, while the row displays Name; comparing the displayed
    // one could miss an unlocked recipe.
    const bool listed =
        it != buildings.end() && std::find(it->second.UnlockedRecipes.begin(), it->second.UnlockedRecipes.end(),
                                           recipe.CachedName) != it->second.UnlockedRecipes.end();
    // A recipe every player has from the start needs no unlock.
    item.IsLocked = !listed && !recipe.Unlocked;
    return item;
}

// Rebuilds all rows, which invalidates references and pointers into Recipes.
void CraftingView::SetRecipes() {
    Recipes.clear();
    for (const auto* recipe : recipes_)
        if (recipe) Recipes.push_back(BuildRecipeItem(*recipe));
    DrawRecipes();
}

void CraftingView::DrawRecipes() {
    for (int i = 0; i < RecipeRows; ++i) {
        auto& row = RequireChild(*this, RecipePath(i));
        const bool shown = i < static_cast<int>(Recipes.size());
        row.SetActive(shown);
        // Must come before the row is read, as there is no Recipes entry behind a hidden row.
        // Recipes past RecipeRows stay in the list undrawn.
        if (!shown) continue;
        const auto& item = Recipes[static_cast<std::size_t>(i)];
        const auto& recipe = *item.Data;
        RequireChildComponent<Engine::Image>(*this, RecipePath(i) + "/Icon").sprite = item.Sprite;
        RequireChildComponent<Engine::Text>(*this, RecipePath(i) + "/Name").text = item.Name;
        RequireChildComponent<Engine::Text>(*this, RecipePath(i) + "/Time").text = Minutes(recipe.ProductionTimeSecs);
        std::string needs;
        for (std::size_t r = 0; r < 2; ++r) {
            auto& icon = RequireChildComponent<Engine::Image>(*this, RecipePath(i) + "/Need" + std::to_string(r));
            const bool has = r < recipe.Requirements.size();
            icon.Owner()->SetActive(has);
            if (!has) continue;
            const auto& requirement = recipe.Requirements[r];
            icon.sprite = checker_->GetIconOrPlaceholder(requirement, {});
            // The count is capped at the need: having 7 of 5 shows "5/5", having 3 shows "3/5". A
            // second requirement follows after a gap in the same text.
            const int have = checker_->GetCurrentCount(requirement);
            needs += (needs.empty() ? "" : "     ") + std::to_string(std::min(have, requirement.qtyNeeded)) + "/" +
                     std::to_string(requirement.qtyNeeded);
        }
        RequireChildComponent<Engine::Text>(*this, RecipePath(i) + "/Needs").text = needs;
        RequireChild(*this, RecipePath(i) + "/Lock").SetActive(item.IsLocked);
        auto& craft = RequireChildComponent<Engine::Button>(*this, RecipePath(i) + "/Craft");
        // Craft and Unlock are never shown together: the lock decides which one appears, and unmet
        // requirements merely grey out Craft.
        craft.Owner()->SetActive(!item.IsLocked);
        craft.interactable = !item.IsBuildDisabled;
        auto& unlock = RequireChildComponent<Engine::Button>(*this, RecipePath(i) + "/Unlock");
        unlock.Owner()->SetActive(item.IsLocked);
        RequireChildComponent<Engine::Text>(*this, RecipePath(i) + "/Unlock/Label").text =
            "Unlock " + std::to_string(recipe.UnlockCost);
    }
}

void CraftingView::DrawQueue() {
    for (int i = 0; i < QueueRows; ++i) {
        const bool has = i < static_cast<int>(QueueItems.size());
        // A row without an entry is drawn from a default item, whose IsActive is false, so it
        // takes the same path as an emptied one.
        const CraftingQueueItem empty;
        const auto& item = has ? QueueItems[static_cast<std::size_t>(i)] : empty;
        const std::string path = QueuePath(i);
        RequireChild(*this, path + "/Icon").SetActive(item.IsActive);
        RequireChild(*this, path + "/Time").SetActive(item.IsActive);
        RequireChild(*this, path + "/Bar").SetActive(item.IsActive);
        RequireChild(*this, path + "/Empty").SetActive(!item.IsActive);
        auto& rush = RequireChildComponent<Engine::Button>(*this, path + "/Rush");
        rush.Owner()->SetActive(item.IsActive && item.CanRush);
        if (!item.IsActive) continue;
        RequireChildComponent<Engine::Image>(*this, path + "/Icon").sprite = item.Sprite;
        RequireChildComponent<Engine::Text>(*this, path + "/Time").text =
            item.IsComplete ? "Done!" : item.TimeRemaining;
        // The bar fills as the job runs.
        RequireChildComponent<Engine::Image>(*this, path + "/Bar/Fill").fillAmount =
            1.0f - std::clamp(item.Progress, 0.0f, 1.0f);
        RequireChildComponent<Engine::Text>(*this, path + "/Rush/Label").text = "Rush " + std::to_string(item.RushCost);
    }
}

// A signal is a removal, an update or, with neither flag, a new job added at the end; removal wins
// if both flags are set. Signals for other buildings are dropped while a building is shown.
void CraftingView::UpdateQueue(const UpdateCraftingQueueSignal& signal) {
    if (activeBuilding_ && signal.BuildingId != ShownBuilding()) return;
    if (signal.IsRemove) {
        if (signal.Index >= 0 && signal.Index < static_cast<int>(QueueItems.size())) {
            // The entry is blanked, not erased, so the rows after it keep the indexes that later
            // signals and the Rush buttons use.
            auto& row = QueueItems[static_cast<std::size_t>(signal.Index)];
            row.IsActive = false;
            row.CanRush = false;
            Play(false);
        }
    } else if (signal.IsUpdate) {
        if (signal.Index < 0) return;
        // An update may name a row not there yet: index 2 with one entry grows the list to three,
        // leaving row 1 inactive.
        if (signal.Index >= static_cast<int>(QueueItems.size()))
            QueueItems.resize(static_cast<std::size_t>(signal.Index) + 1);
        QueueItems[static_cast<std::size_t>(signal.Index)] = signal.Job;
    } else {
        QueueItems.push_back(signal.Job);
    }
    DrawQueue();
}

// Finds the row by the definition's address, not its name. A null Data matches nothing, because
// SetRecipes lists no null recipes.
void CraftingView::UpdateRecipe(const UpdateCraftingRecipeSignal& signal) {
    for (std::size_t i = 0; i < Recipes.size(); ++i)
        if (Recipes[i].Data == signal.Data) {
            Recipes[i] = BuildRecipeItem(*signal.Data);
            recipes_[i] = signal.Data;
            DrawRecipes();
            return;
        }
}

void CraftingView::Craft(int index) {
    if (index < 0 || index >= static_cast<int>(Recipes.size())) return;
    const auto& item = Recipes[static_cast<std::size_t>(index)];
    if (item.IsLocked) return;
    Engine::Log::Info("Craft " + item.Name);
    // The signal carries the definition, not the row. The item reference points into Recipes,
    // which SetRecipes clears next, so it must not be read after that.
    signals_->Fire(StartCraftJobSignal{ShownBuilding(), item.Data});
    SetRecipes();
    Play(true);
}

void CraftingView::UnlockRecipe(int index) {
    if (index < 0 || index >= static_cast<int>(Recipes.size())) return;
    // Here the signal points at the row itself, so it holds only until Recipes is next rebuilt; a
    // receiver must not keep it.
    signals_->Fire(UnlockRecipeSignal{ShownBuilding(), &Recipes[static_cast<std::size_t>(index)]});
    Play(false);
}

void CraftingView::Rush(int index) {
    Engine::Log::Info("Rush");
    if (!activeBuilding_ || index < 0 || index >= static_cast<int>(QueueItems.size())) return;
    // Copied because the building may answer with a queue signal during the call, and UpdateQueue
    // can overwrite the entry or reallocate the list.
    const CraftingQueueItem item = QueueItems[static_cast<std::size_t>(index)];
    if (!item.IsActive) return;
    activeBuilding_->Rush(index, item);
    SetRecipes();
}

// Leaves the level label as it is; SetData is what writes it.
void CraftingView::Upgrade() { signals_->Fire(UpgradeBuildingSignal{ShownBuilding(), this}); }

void CraftingView::CloseButton() { Close(); }

// True picks the level-up sound, used for crafting; false the island-unlock one, used for
// unlocking a recipe and for a job leaving the queue.
void CraftingView::Play(bool levelUp) {
    if (!audioClips_) return;
    if (auto* source = (levelUp ? audioClips_->LevelUp : audioClips_->IslandUnlock).Get()) source->Play();
}

PF_SIGNAL_VIEW(CraftingView, "CraftingView", .Base<Ui::DefaultWindowView>());

}  // namespace Pebblefen::World
