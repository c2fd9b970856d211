/*
 * Shows the player's tomes, the recipes and rewards of the picked one and the points left, and
 * lets a recipe be researched. SetData keeps a pointer to the live research record and builds
 * Tomes; SelectTome derives Recipes and Rewards from the picked entry; Draw copies these lists to
 * the widgets. UnlockResearch changes nothing in the record itself: it fires a signal, reads the
 * record again to see whether the research went through, then plays the completion of the recipe
 * and, when the whole tome is done, of its rewards. The lists are the view's own copies, so each
 * change to them needs a Draw to be seen.
 */
#include "world/research/ResearchCurrencyView.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/ILocalizedTextProvider.h"
#include "data/CraftBuildingData.h"
#include "data/GameData.h"
#include "data/records/ResearchState.h"
#include "framework/ui/ViewChildren.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Text.h"
#include "rewards/EffectPools.h"
#include "rewards/RewardInfo.h"
#include "rewards/SpawnTileParticleCommand.h"
#include "ui/DynamicViewPresenter.h"
#include "world/research/ResearchProgress.h"

namespace Pebblefen::World {

using Framework::Ui::RequireChild;
using Framework::Ui::RequireChildComponent;

namespace {
std::string TomePath(int i) { return "Window/Tomes/Tome" + std::to_string(i); }
std::string RecipePath(int i) { return "Window/Recipes/Row" + std::to_string(i); }
std::string RewardPath(int i) { return "Window/RewardList/Reward" + std::to_string(i); }

// The n-th active direct child, counted from 0. Inactive children don't count, because `seen` goes
// up only after the active test: with children on, off, on, n = 1 gives the third. Draw shows rows
// from the front, so n matches the row's index as long as the list holds nothing but rows.
Engine::GameObject* ActiveChild(Engine::GameObject* list, int n) {
    if (!list || n < 0) return nullptr;
    int seen = 0;
    for (const auto& child : list->Children())
        if (child && child->ActiveSelf() && seen++ == n) return child.get();
    return nullptr;
}

// The row's centre on the screen, when it is laid out.
std::optional<Engine::Vec2> CenterOf(Engine::GameObject* object) {
    if (!object) return std::nullopt;
    auto rect = Engine::ScreenRectOf(*object);
    if (!rect) return std::nullopt;
    return rect->Center();
}
}  // namespace

// Received tomes come first and the others after, each group in the data's order. Locked ones keep
// their own icon and a white colour here; Draw dims them.
std::vector<ResearchCurrencyView::ResearchCatalogItem> ResearchCurrencyView::TomeEntries(
    const Data::ResearchTiersData& tiers, const Data::ResearchState& state) {
    std::vector<ResearchCatalogItem> unlocked, locked;
    for (const auto& tier : tiers.Tiers) {
        ResearchCatalogItem entry;
        entry.Color = Engine::Color::White();
        entry.Icon = tier.Icon;
        entry.Title = tier.Title;
        entry.Description = tier.Description;
        entry.IsCompleted = std::find(state.CompletedTomes.begin(), state.CompletedTomes.end(), tier.CachedName) !=
                            state.CompletedTomes.end();
        entry.IsLocked = !state.HasTome(tier.CachedName);
        // Points into the game data, which must stay in place while the entry is used: the recipe
        // rows, the reward rows and UnlockResearch all read through it.
        entry.Data = &tier;
        (entry.IsLocked ? locked : unlocked).push_back(std::move(entry));
    }
    unlocked.insert(unlocked.end(), locked.begin(), locked.end());
    return unlocked;
}

std::vector<ResearchCurrencyView::ResearchItem> ResearchCurrencyView::RecipeRowsOf(const ResearchCatalogItem& tome,
                                                                                   const Data::ResearchState& state,
                                                                                   int balance) {
    std::vector<ResearchItem> rows;
    if (!tome.Data) return rows;
    for (const auto& item : tome.Data->Items) {
        auto row = ResearchView::Row(item, state);
        // The lock set below is the tome's, whatever Row put there: recipes of a tome not yet
        // received are all locked.
        row.IsLocked = tome.IsLocked;
        // CanBuy decides whether the button is there at all, IsBuyDisabled whether it is greyed.
        // At a balance of 30 a recipe costing 30 can be bought, one costing 31 has a grey button.
        row.CanBuy = !tome.IsLocked && !state.IsResearched(item.CachedName);
        row.IsBuyDisabled = balance < item.Cost;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<ResearchCurrencyView::ResearchItem> ResearchCurrencyView::RewardRowsOf(const ResearchCatalogItem& tome,
                                                                                   const Data::ResearchState& state) {
    std::vector<ResearchItem> rows;
    if (!tome.Data) return rows;
    for (const auto& reward : tome.Data->Rewards) {
        auto row = ResearchView::Row(reward, state);
        // Rewards show no lock, and their done mark follows the tome rather than the reward's own
        // research, which goes into State alone.
        row.IsLocked = false;
        row.IsComplete = tome.IsCompleted;
        row.State = ResearchItem::GetState(state.IsResearched(reward.CachedName), row.Progress, true);
        rows.push_back(std::move(row));
    }
    return rows;
}

void ResearchCurrencyView::Construct(
    std::shared_ptr<Data::GameData> gameData, Di::Optional<Core::ILocalizedTextProvider> textProvider,
    Di::Optional<Rewards::RewardInfo> rewardInfo,
    Di::Optional<Rewards::SpawnTileParticleCommand> spawnTileParticleCommand,
    Di::Optional<ShrineClearPool> shrineClearEffectPool, std::shared_ptr<Async::Scheduler> scheduler,
    std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
    std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
    std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter, Di::Optional<Engine::Tweener> tweener) {
    gameData_ = std::move(gameData);
    texts_ = textProvider.Shared();
    rewardInfo_ = rewardInfo.Shared();
    particles_ = spawnTileParticleCommand.Shared();
    // Stays empty when the pool is not supplied; the places that play the effect test for that and
    // go on without it.
    if (shrineClearEffectPool) shrineClear_ = shrineClearEffectPool->Shared();
    scheduler_ = std::move(scheduler);
    // Copied before the call below moves `signals` away to the base class; after it the parameter
    // would be empty.
    signals_ = signals;
    Ui::SignalView::Construct(std::move(overlayView), std::move(viewDisplayManager), std::move(signals),
                              std::move(viewPresenter), std::move(tweener));
}

void ResearchCurrencyView::Initialize() {
    WindowTitle = "Library";
    // Taps carry slot numbers that are looked up in Tomes and Recipes when the tap comes, so
    // listeners added once serve whichever tome is picked. Slots beyond the current lists are
    // refused by the range checks of the methods called.
    for (int i = 0; i < TomeRows; ++i)
        RequireChildComponent<Engine::Button>(*this, TomePath(i))
            .onClick.AddListener([this, i] { SelectTome(i); }, Lifetime());
    for (int i = 0; i < RecipeRows; ++i) {
        RequireChildComponent<Engine::Button>(*this, RecipePath(i) + "/Details")
            .onClick.AddListener([this, i] { ShowDetails(i); }, Lifetime());
        // The research plays over several waits, so the tap starts it as a task on the scheduler,
        // under the view's lifetime, and returns at once.
        RequireChildComponent<Engine::Button>(*this, RecipePath(i) + "/Research")
            .onClick.AddListener(
                [this, i] { scheduler_->Start(UnlockResearch(i), Lifetime(), "ResearchCurrencyView.Research"); },
                Lifetime());
    }
    RequireChildComponent<Engine::Button>(*this, "Window/Details/Close")
        .onClick.AddListener([this] { CloseDetail(); }, Lifetime());
    Ui::DefaultWindowView::Initialize();
}

void ResearchCurrencyView::SetData(const std::any& data) {
    const auto* view = std::any_cast<ResearchViewData>(&data);
    if (!view || !view->ResearchState) throw std::invalid_argument("Data cannot be null. Expected ResearchViewData.");
    // The live record, not a copy: UnlockResearch depends on seeing in it what the signal's
    // handlers changed.
    state_ = view->ResearchState;
    // Set before SelectTome, since ShowRecipes judges with this figure which recipes can be paid
    // for.
    ResearchBalance = state_->ResearchBalance;
    Tomes = gameData_ ? TomeEntries(gameData_->ResearchTiers, *state_) : std::vector<ResearchCatalogItem>{};
    // The old number belongs to the former list. Left in place, SelectTome would use it to clear a
    // mark in the new Tomes, which may be shorter.
    selectedTome_.reset();
    selectedRecipe_.reset();
    IsDetailsShown = false;
    Recipes.clear();
    Rewards.clear();
    TomeTitle.clear();
    TomeDescription.clear();
    if (!Tomes.empty()) SelectTome(0);
    // SelectTome has already drawn when there are tomes; this call is for the empty list, to clear
    // what the widgets showed before.
    Draw();
}

void ResearchCurrencyView::ShowRecipes(int entry) {
    if (!state_ || entry < 0 || entry >= static_cast<int>(Tomes.size())) return;
    const auto& tome = Tomes[static_cast<std::size_t>(entry)];
    // Both lists are built anew from the record, so marks that the animations set on the old rows
    // are gone.
    Recipes = RecipeRowsOf(tome, *state_, ResearchBalance);
    Rewards = RewardRowsOf(tome, *state_);
}

void ResearchCurrencyView::SelectTome(int entry) {
    if (entry < 0 || entry >= static_cast<int>(Tomes.size())) return;
    // Cleared before the new mark is set, so picking the same tome again leaves it marked and
    // simply rebuilds its rows.
    if (selectedTome_) Tomes[static_cast<std::size_t>(*selectedTome_)].IsSelected = false;
    selectedTome_ = entry;
    // The row number and the open details belong to the former tome's recipes.
    selectedRecipe_.reset();
    IsDetailsShown = false;
    ShowRecipes(entry);
    auto& tome = Tomes[static_cast<std::size_t>(entry)];
    tome.IsSelected = true;
    TomeTitle = Text(tome.Title);
    TomeDescription = Text(tome.Description);
    Draw();
}

void ResearchCurrencyView::ShowDetails(int row) {
    if (row < 0 || row >= static_cast<int>(Recipes.size())) return;
    selectedRecipe_ = row;
    const auto* data = Recipes[static_cast<std::size_t>(row)].Data;
    // The text is resolved once here and kept, so the panel doesn't depend on the row after this.
    DetailTitle = data ? Text(data->Title) : "";
    DetailDescription = data ? Text(data->Description) : "";
    IsDetailsShown = true;
    Draw();
}

void ResearchCurrencyView::CloseDetail() {
    // Hides the panel only; selectedRecipe_ and the texts stay until another row or tome is
    // picked.
    IsDetailsShown = false;
    Draw();
}

Async::Task<void> ResearchCurrencyView::UnlockResearch(int row) {
    if (!state_ || !selectedTome_ || row < 0 || row >= static_cast<int>(Recipes.size())) co_return;
    const auto* tome = Tomes[static_cast<std::size_t>(*selectedTome_)].Data;
    const auto* item = Recipes[static_cast<std::size_t>(row)].Data;
    if (!tome || !item) co_return;
    // From here on the recipe is found by name, not by row number, so the match still holds if
    // Recipes is rebuilt meanwhile.
    const std::string name = item->CachedName;
    // A second tap on a row already researched plays nothing again.
    if (state_->IsResearched(name)) co_return;
    Engine::Log::Info("Unlock " + name);
    try {
        // The handler has to finish its work within Fire, because the record is read right after
        // it. An exception from a handler is logged and ends the task with the view's lists
        // untouched.
        signals_->Fire(UnlockResearchSignal(tome->CachedName, name));
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("[ResearchCurrencyView] The research failed: ") + e.what());
        co_return;
    }
    if (!state_->IsResearched(name)) co_return;  // too few points: nothing happened
    // A counter rather than a flag, as another recipe can be researched while this task is
    // waiting.
    ++playing_;
    ResearchBalance = state_->ResearchBalance;
    for (auto& recipe : Recipes)
        if (recipe.Data && recipe.Data->CachedName == name) {
            // AnimateCompletedItems tells finished rows by comparing this figure with
            // ResearchTotal, so it is raised before that call.
            recipe.ResearchProgress = recipe.Data->Cost;
            break;
        }
    Draw();
    co_await AnimateCompletedItems();
    co_await scheduler_->Delay(1.0);
    // Comes after AnimateCompletedItems, which sets the IsComplete marks this step tests. With
    // three rewards the waits add up to 1 + 3 + 2 = 6 in the scheduler's units.
    co_await AnimateTierRewards();
    co_await scheduler_->Delay(2.0);
    // Same rule as in RecipeRowsOf, against the points now left: 100 points less a recipe of 60
    // leave 40, so a row costing 50 turns grey and one costing 40 doesn't. It only ever greys
    // rows, and it fits whichever tome's rows are in Recipes by now.
    for (auto& recipe : Recipes)
        if (recipe.Data && recipe.Data->Cost > state_->ResearchBalance) recipe.IsBuyDisabled = true;
    --playing_;
    Draw();
}

Async::Task<void> ResearchCurrencyView::AnimateCompletedItems() {
    // Null without an owner. ActiveChild and CenterOf pass that on as "no place", so the effect is
    // skipped while the rows are still marked.
    auto* grid = Owner() ? Owner()->Find("Window/Recipes") : nullptr;
    for (std::size_t i = 0; i < Recipes.size(); ++i) {
        auto& row = Recipes[i];
        // Goes by points, not by the record: a row counts as finished once its progress reaches
        // its total, as 50 of 50 does.
        if (row.ResearchProgress < row.ResearchTotal) continue;
        Engine::Log::Info(row.Id + " was completed");
        row.IsComplete = true;
        row.CanBuy = false;
        row.State = "Complete";
        // Rows past the last slot, or not laid out yet, have no centre and get no effect.
        if (auto at = CenterOf(ActiveChild(grid, static_cast<int>(i))); at && shrineClear_)
            Rewards::EffectPools::PlayOnCanvas(*shrineClear_, *at);
    }
    Draw();
    // Nothing is awaited here; this statement is what makes the function a coroutine, so that its
    // caller can await it like the reward step.
    co_return;
}

Async::Task<void> ResearchCurrencyView::AnimateTierRewards() {
    // One unfinished recipe is enough to leave the rewards alone.
    for (const auto& row : Recipes)
        if (!row.IsComplete) co_return;
    // Marks the view's entry, which Draw shows as done; the record is not written here.
    if (selectedTome_) Tomes[static_cast<std::size_t>(*selectedTome_)].IsCompleted = true;
    Draw();
    auto* list = Owner() ? Owner()->Find("Window/RewardList") : nullptr;
    // The size is read again on each pass and no reference into Rewards is kept across the wait,
    // because picking a tome meanwhile replaces the list.
    for (int k = 0; k < static_cast<int>(Rewards.size()); ++k) {
        auto* item = ActiveChild(list, k);
        // Reached when there are more rewards than slots, or no list at all; the rewards left over
        // are not marked.
        if (!item) break;
        const auto start = CenterOf(item);
        if (start && shrineClear_) Rewards::EffectPools::PlayOnCanvas(*shrineClear_, *start);
        const auto* data = Rewards[static_cast<std::size_t>(k)].Data;
        // Needs the command, the reward's data and a place on the screen; if one is missing the
        // reward is still marked as done.
        if (particles_ && data && start) particles_->Invoke(data->RewardData, *start, {150, 150}, {}, 2.0f);
        Rewards[static_cast<std::size_t>(k)].IsComplete = true;
        Draw();
        // Spaces the rewards out, so they are ticked off one after another.
        co_await scheduler_->Delay(1.0);
    }
}

void ResearchCurrencyView::CloseButton() { Close(); }

void ResearchCurrencyView::Draw() {
    // The lists and texts are kept up to date even with no widgets to show them.
    if (!Owner()) return;
    RequireChildComponent<Engine::Text>(*this, "Window/Balance/Amount").text = std::to_string(ResearchBalance);
    for (int i = 0; i < TomeRows; ++i) {
        auto& object = RequireChild(*this, TomePath(i));
        // Slots past the end of the list are hidden and skipped, so old content in them does no
        // harm; tomes past the last slot are not shown. Recipes and rewards follow the same
        // pattern below.
        const bool shown = i < static_cast<int>(Tomes.size());
        object.SetActive(shown);
        if (!shown) continue;
        const auto& tome = Tomes[static_cast<std::size_t>(i)];
        auto& icon = RequireChildComponent<Engine::Image>(*this, TomePath(i) + "/Icon");
        icon.sprite = tome.Icon;
        // The dimming replaces the entry's colour instead of mixing with it.
        icon.color = tome.IsLocked ? Engine::Color{1, 1, 1, 0.35f} : tome.Color;
        RequireChildComponent<Engine::Text>(*this, TomePath(i) + "/Title").text = Text(tome.Title);
        RequireChild(*this, TomePath(i) + "/Lock").SetActive(tome.IsLocked);
        RequireChild(*this, TomePath(i) + "/Done").SetActive(tome.IsCompleted);
        RequireChild(*this, TomePath(i) + "/Selected").SetActive(tome.IsSelected);
    }
    RequireChildComponent<Engine::Text>(*this, "Window/TomeTitle").text = TomeTitle;
    RequireChildComponent<Engine::Text>(*this, "Window/TomeDescription").text = TomeDescription;
    for (int i = 0; i < RecipeRows; ++i) {
        auto& object = RequireChild(*this, RecipePath(i));
        const bool shown = i < static_cast<int>(Recipes.size());
        object.SetActive(shown);
        if (!shown) continue;
        const auto& row = Recipes[static_cast<std::size_t>(i)];
        const std::string path = RecipePath(i);
        RequireChildComponent<Engine::Image>(*this, path + "/Icon").sprite = IconOf(row);
        // A row without data shows its Id in place of a title.
        RequireChildComponent<Engine::Text>(*this, path + "/Name").text = row.Data ? Text(row.Data->Title) : row.Id;
        // A complete row reads as its full total, such as "50 / 50", whatever its progress says.
        RequireChildComponent<Engine::Text>(*this, path + "/Points").text =
            std::to_string(row.IsComplete ? row.ResearchTotal : row.ResearchProgress) + " / " +
            std::to_string(row.ResearchTotal);
        // A progress that is not a number would pass through clamp unchanged, so it is caught
        // first and shown as an empty bar, as infinity is. 1.4 becomes 1 and -0.2 becomes 0.
        const float share = std::isfinite(row.Progress) ? std::clamp(row.Progress, 0.0f, 1.0f) : 0.0f;
        RequireChildComponent<Engine::Image>(*this, path + "/Bar/Fill").fillAmount = row.IsComplete ? 1.0f : share;
        RequireChild(*this, path + "/Done").SetActive(row.IsComplete);
        RequireChild(*this, path + "/Lock").SetActive(row.IsLocked);
        auto& research = RequireChild(*this, path + "/Research");
        research.SetActive(row.CanBuy);
        // An unaffordable recipe keeps its button and its price in view but takes no tap.
        RequireChildComponent<Engine::Button>(*this, path + "/Research").interactable = !row.IsBuyDisabled;
        RequireChild(*this, path + "/Research/Disabled").SetActive(row.IsBuyDisabled);
        RequireChildComponent<Engine::Text>(*this, path + "/Research/Label").text = std::to_string(row.ResearchTotal);
    }
    for (int i = 0; i < RewardRows; ++i) {
        auto& object = RequireChild(*this, RewardPath(i));
        const bool shown = i < static_cast<int>(Rewards.size());
        object.SetActive(shown);
        if (!shown) continue;
        const auto& row = Rewards[static_cast<std::size_t>(i)];
        RequireChildComponent<Engine::Image>(*this, RewardPath(i) + "/Icon").sprite = IconOf(row);
        RequireChild(*this, RewardPath(i) + "/Done").SetActive(row.IsComplete);
    }
    RequireChild(*this, "Window/Empty").SetActive(Tomes.empty());
    // The texts below are written even while the panel is hidden, so its widgets have to exist in
    // the template at all times.
    RequireChild(*this, "Window/Details").SetActive(IsDetailsShown);
    RequireChildComponent<Engine::Text>(*this, "Window/Details/Title").text = DetailTitle;
    RequireChildComponent<Engine::Text>(*this, "Window/Details/Description").text = DetailDescription;
}

PF_SIGNAL_VIEW(ResearchCurrencyView, "ResearchCurrencyView", .Base<Ui::DefaultWindowView>());

}  // namespace Pebblefen::World
