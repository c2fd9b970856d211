/*
 * Runs the crafting queue of one building: jobs are paid for and queued, lose time, and end as a
 * tile on the merge board or in the reward queue. Construct stores the services, Begin ties the
 * building to its data, saved state and signals, and End undoes that. The one-second timer, a new
 * job, a rush and offline time all go through TickInternal, which advances the queue, sends the
 * rows to the view and hands finished jobs to Collect. The LastOnline stamp sits in the crafting
 * record that the buildings share, so time away must be used up once, not once per building.
 */
#include "world/buildings/CraftingBuilding.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "data/GameData.h"
#include "data/MergeGridData.h"
#include "data/cloud/IWorldLoaded.h"
#include "data/records/CraftingState.h"
#include "data/records/MergeGridState.h"
#include "framework/core/Guid.h"
#include "framework/core/IApplicationLifecycle.h"
#include "framework/core/INumberFormatter.h"
#include "framework/data/ISaveCommits.h"
#include "framework/data/ISaveManager.h"
#include "orders/IRequirementsChecker.h"
#include "orders/IRequirementsProcessor.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Timer.h"
#include "platform/tween/Timers.h"
#include "platform/ui/Button.h"
#include "rewards/IRewardBoard.h"
#include "rewards/IRewardQueue.h"
#include "rewards/RewardClaimKeys.h"
#include "rewards/RewardLedger.h"
#include "rewards/RewardSet.h"
#include "rewards/ShowFancyUnlockCommand.h"
#include "ui/SignalView.h"
#include "ui/TabManager.h"
#include "world/buildings/CraftingBuildingRegistry.h"
#include "world/buildings/CraftingClock.h"
#include "world/buildings/CraftingRecipes.h"
#include "world/travel/SwitchLandCommand.h"

namespace Pebblefen::World {

PF_INJECTABLE_COMPONENT(CraftingBuilding, "CraftingBuilding",
                        .Custom("BuildingId", [](CraftingBuilding& b, const Engine::Value& v, Engine::BuildContext&) {
                            // An unknown name stops the build of the component with an exception,
                            // so a misspelt id cannot run as some other building.
                            const std::string name = v.Text("BuildingId");
                            if (!Data::TryParse(name, b.BuildingId))
                                throw std::invalid_argument("CraftingBuilding: unknown BuildingId '" + name + "'");
                        }).Field("Button", &CraftingBuilding::Button));

namespace {

using SaveTime = Framework::Data::SaveTime;

SaveTime LocalNow(const Engine::IClock& clock) {
    // The clock's UTC time, cut to the whole milliseconds of a save time.
    return std::chrono::time_point_cast<std::chrono::milliseconds>(clock.UtcNow());
}

Framework::Core::TimeSpan Span(float seconds) {
    return std::chrono::duration_cast<Framework::Core::TimeSpan>(
        std::chrono::seconds(CraftingClock::WholeSecondsLeft(seconds)));
}

CraftingQueueItem EmptyRow() {
    CraftingQueueItem row;
    row.IsActive = false;
    row.CanRush = false;
    return row;
}

}  // namespace

CraftingBuilding::CraftingBuilding() = default;

void CraftingBuilding::Construct(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Data::GameData> gameData,
                                 std::shared_ptr<Framework::Data::ISaveManager<Data::CraftingState>> craftingState,
                                 Di::Optional<Framework::Data::ISaveManager<Data::MergeGridState>> boardState,
                                 std::shared_ptr<Orders::IRequirementsChecker> requirementsChecker,
                                 std::shared_ptr<Orders::IRequirementsProcessor> requirementsProcessor,
                                 std::shared_ptr<Rewards::IRewardBoard> mergeGrid,
                                 std::shared_ptr<Rewards::IRewardQueue> rewardQueueCommand,
                                 Di::Optional<Rewards::RewardLedger> ledger,
                                 Di::Optional<Framework::Data::ISaveCommits> commits,
                                 std::shared_ptr<Core::ISendAnalyticsCommand> analytics,
                                 Di::Optional<Ui::TabManager> tabs, std::shared_ptr<CraftingBuildingRegistry> registry,
                                 std::shared_ptr<CraftingRecipes> recipes, std::shared_ptr<Engine::IClock> clock,
                                 Di::Optional<Framework::Core::INumberFormatter> numberFormatter,
                                 Di::Optional<Framework::Core::IApplicationLifecycle> lifecycle,
                                 Di::Optional<Data::IWorldLoaded> worldLoaded, Di::Optional<Engine::Timers> timers) {
    s_.signals = std::move(signals);
    s_.gameData = std::move(gameData);
    s_.craftingState = std::move(craftingState);
    s_.boardState = boardState.Shared();
    s_.requirementsChecker = std::move(requirementsChecker);
    s_.requirementsProcessor = std::move(requirementsProcessor);
    s_.mergeGrid = std::move(mergeGrid);
    s_.rewardQueueCommand = std::move(rewardQueueCommand);
    s_.ledger = ledger.Shared();
    s_.commits = commits.Shared();
    s_.sendAnalyticsCommand = std::move(analytics);
    s_.tabManager = tabs.Shared();
    s_.craftingBuildingRegistry = std::move(registry);
    s_.recipes = std::move(recipes);
    s_.clock = std::move(clock);
    s_.numberFormatter = numberFormatter.Shared();
    s_.lifecycle = lifecycle.Shared();
    s_.worldLoaded = worldLoaded.Shared();
    s_.timers = timers.Shared();
}

void CraftingBuilding::Start() {
    // A setter that is already there is kept. Outside a scene it stays empty, which is why each
    // use tests it first.
    if (!s_.setTimeScale && GetScene()) {
        Engine::Runtime* runtime = &GetRuntime();
        s_.setTimeScale = [runtime](double scale) { runtime->SetTimeScale(scale); };
    }
    // Without building data there is no button handler, no timer and no pause listener, and
    // started_ stays false, so End has nothing to undo.
    if (!Begin()) return;
    if (auto* button = Button.Get()) button->onClick.AddListener([this] { ShowCraftingView(); }, Lifetime());
    if (s_.timers)
        tickTimer_ = s_.timers->Register(
            1.0, [this] { Tick(); }, {}, /*looped*/ true, false, Lifetime());
    if (s_.lifecycle)
        pauseListener_ = s_.lifecycle->AddOnApplicationPaused([this](bool paused) { ApplicationPaused(paused); });
}

void CraftingBuilding::OnDestroy() { End(); }

bool CraftingBuilding::Begin() {
    definition_ = nullptr;
    for (const auto& building : s_.gameData->CraftBuildings)
        if (building.BuildingId == BuildingId) {
            definition_ = &building;
            break;
        }
    if (!definition_) {
        Engine::Log::Error("No building data found for building with id " + Data::ToString(BuildingId));
        return false;
    }
    // AvailableRecipes hands out pointers to these recipes, and queue rows and view data carry
    // them on: do not refill the list while one of them is in use.
    localRecipes_ = definition_->Recipes;

    auto& buildings = s_.craftingState->Data().CraftBuildingState;
    // The first start of this building on a save: the empty state is stored at once, so the
    // analytics event below is not sent again at the next start.
    if (!buildings.count(BuildingId)) {
        buildings[BuildingId] = Data::CraftingBuildingState{};
        s_.craftingState->ForceSave();
        s_.sendAnalyticsCommand->Invoke(Core::PebblefenEvents::CraftingBuildingConstructed,
                                        {{"BuildingId", Data::ToString(BuildingId)}});
    }
    auto& state = buildings.at(BuildingId);
    // Jobs of older saves get their ids now, before anything could collect them.
    bool named = false;
    // Collect skips the reward ledger for a job without an id, and TickInternal finds finished
    // jobs by id, so two unnamed jobs could not be told apart.
    for (auto& job : state.ProductionQueue)
        if (job.JobId.empty()) {
            job.JobId = Framework::Core::Guid::NewGuid().ToString();
            named = true;
        }
    if (named) s_.craftingState->ForceSave();

    // Brings back the tabs of the saved jobs. Jobs of the same recipe share one tab, as
    // RegisterRecipeTab returns when it finds the name. A job without a usable recipe gets no tab
    // but stays in the queue.
    for (const auto& job : state.ProductionQueue) {
        const auto* recipe = FindAvailableRecipe(job.RecipeId);
        if (!recipe) {
            ReportMissingRecipe(job);
            continue;
        }
        RegisterRecipeTab(*recipe);
    }

    auto& bus = *s_.signals;
    subscriptions_.push_back(
        bus.Subscribe<StartCraftJobSignal>([this](const StartCraftJobSignal& s) { StartCraftJob(s); }, *this));
    subscriptions_.push_back(
        bus.Subscribe<ShowCraftingViewSignal>([this](const ShowCraftingViewSignal& s) { ShowViewSignal(s); }, *this));
    subscriptions_.push_back(
        bus.Subscribe<UnlockRecipeSignal>([this](const UnlockRecipeSignal& s) { UnlockRecipe(s); }, *this));
    subscriptions_.push_back(
        bus.Subscribe<UpgradeBuildingSignal>([this](const UpgradeBuildingSignal& s) { UpgradeBuilding(s); }, *this));
    subscriptions_.push_back(bus.Subscribe<OfflineCraftingTimeSignal>(
        [this](const OfflineCraftingTimeSignal& s) { AddOfflineTime(s); }, *this));
    if (s_.worldLoaded) subscriptions_.push_back(s_.worldLoaded->OnWorldLoaded([this] { CheckOfflineTime(); }));
    subscriptions_.push_back(bus.Subscribe<SwitchLandCommand::Signal>([this] { ChangingLands(); }, *this));

    // Registered last, when state, tabs and subscriptions are in place. Until started_ is set
    // below, the handlers that check it ignore what reaches them.
    s_.craftingBuildingRegistry->Register(*this);
    if (s_.setTimeScale) s_.setTimeScale(1);
    started_ = true;
    return true;
}

void CraftingBuilding::End() {
    // Makes a second call harmless, and also a call after a Begin that failed.
    if (!started_) return;
    started_ = false;
    subscriptions_.clear();
    s_.craftingBuildingRegistry->Unregister(*this);
    if (s_.timers && tickTimer_) s_.timers->Cancel(tickTimer_);
    tickTimer_.reset();
    if (s_.lifecycle && pauseListener_) s_.lifecycle->RemoveOnApplicationPaused(pauseListener_);
    pauseListener_ = 0;
    // A building unloaded while it held the game's time stopped (the writes at a pause before a
    // reload) gives it back: the next scenes would never move otherwise.
    if (stoppedTime_ && s_.setTimeScale) s_.setTimeScale(1);
    stoppedTime_ = false;
}

Data::CraftingBuildingState* CraftingBuilding::State() const {
    // Looked up anew at each call. The result is null until Begin has created the state, so
    // callers that can run without it check first.
    auto& buildings = s_.craftingState->Data().CraftBuildingState;
    auto it = buildings.find(BuildingId);
    return it == buildings.end() ? nullptr : &it->second;
}

std::vector<const Data::RecipeData*> CraftingBuilding::AvailableRecipes() const {
    std::vector<const Data::RecipeData*> out;
    const auto* state = State();
    for (const auto& recipe : localRecipes_) {
        const bool listed = state && std::find(state->AvailableRecipes.begin(), state->AvailableRecipes.end(),
                                               recipe.CachedName) != state->AvailableRecipes.end();
        // A recipe counts when the game data has it unlocked or when the saved state lists its
        // name. The order is that of the building's recipe list, not the order of unlocking.
        if (recipe.Unlocked || listed) out.push_back(&recipe);
    }
    return out;
}

const Data::RecipeData* CraftingBuilding::FindAvailableRecipe(const std::string& name) const {
    for (const auto* recipe : AvailableRecipes())
        if (recipe->CachedName == name) return recipe;
    return nullptr;
}

std::string CraftingBuilding::ClaimKey(const std::string& jobId) {
    // Built from the job's id alone, so the same saved job gives the same key after a restart and
    // an earlier claim is found again. Collect asks for it with a non-empty id.
    return *Rewards::RewardClaimKeys::Key("craft", jobId);
}

void CraftingBuilding::ReportMissingRecipe(const Data::CraftingRecipeState& job) {
    // TickInternal meets the same job each second; the set lets each pair of job and recipe into
    // the log once per building object.
    if (!reported_.insert(job.JobId + "/" + job.RecipeId).second) return;
    Engine::Log::Error("No recipe found with id " + Data::ToString(BuildingId) + " " + job.RecipeId +
                       ": the job stays saved and waits");
}

void CraftingBuilding::RegisterRecipeTab(const Data::RecipeData& recipe) {
    // The recipe's name is the tab's key, so a second job of that recipe finds the tab and adds
    // nothing.
    if (!s_.tabManager || s_.tabManager->Find(recipe.CachedName)) return;
    s_.tabManager->RegisterTab(recipe.CachedName, definition_->NpcIcon, true, Ui::TabManager::TabSide::Right);
    s_.tabManager->AddClickHandler(recipe.CachedName, [this] { ShowCraftingView(); });
    SetTabRecipeImage(recipe.CachedName, recipe);
}

void CraftingBuilding::SetTabRecipeImage(const std::string& recipeId, const Data::RecipeData& recipe) {
    if (!s_.tabManager) return;
    const std::string loading = s_.gameData->StaticLoadingIconSprite();
    // The sprite may arrive late. The callback holds the tabs weakly and does not capture the
    // building, so either may be gone by then.
    std::weak_ptr<Ui::TabManager> tabs = s_.tabManager;
    const std::string shown = s_.gameData->GetMergeTileOrPlaceholder(
        recipe.Reward.type, recipe.Reward.level, [tabs, recipeId, loading](const std::string& sprite) {
            auto t = tabs.lock();
            if (!t) return;
            const auto* tab = t->Find(recipeId);
            // Replaced only while the loading picture is still showing: an image set in the
            // meantime is not overwritten by a late sprite.
            if (tab && tab->SecondaryIcon == loading) t->SetSecondaryImage(recipeId, sprite);
        });
    s_.tabManager->SetSecondaryImage(recipeId, shown);
}

void CraftingBuilding::StartCraftJob(const StartCraftJobSignal& signal) {
    // The signal goes out on the bus to all the buildings; each takes just the jobs that carry its
    // own id.
    if (signal.BuildingId != BuildingId || !signal.Recipe || !started_) return;
    const Data::RecipeData& recipe = *signal.Recipe;
    auto* state = State();
    if (!state) return;
    // Only what is all there is taken: a currency never goes negative, missing items give no job.
    if (!s_.requirementsChecker->IsMet(recipe.Requirements, 1)) return;
    {
        // Payment and job belong together, so both records are saved inside this scope, which
        // closes before analytics and the tick. Without the commit service the two saves simply
        // follow each other.
        std::optional<Framework::Data::ISaveCommits::Scope> commit;
        if (s_.commits) commit.emplace(s_.commits->BeginCommit());
        s_.requirementsProcessor->RemoveRequirements(recipe.Requirements, 1);
        Data::CraftingRecipeState job;
        job.IsActive = false;
        job.RecipeId = recipe.CachedName;
        job.TimeRemainingSeconds = static_cast<float>(recipe.ProductionTimeSecs);
        job.JobId = Framework::Core::Guid::NewGuid().ToString();
        state->ProductionQueue.push_back(job);
        if (s_.boardState) s_.boardState->ForceSave();
        s_.craftingState->ForceSave();
    }
    s_.sendAnalyticsCommand->Invoke(Core::PebblefenEvents::CraftingRecipeStarted,
                                    {{"BuildingId", Data::ToString(BuildingId)}, {"Recipe", recipe.CachedName}});
    RegisterRecipeTab(recipe);
    // Sends the rows right away instead of at the next timer tick; it also passes one second to
    // the queue.
    TickInternal(1);
}

void CraftingBuilding::Rush(int index, const CraftingQueueItem& queueItem) {
    auto* state = State();
    // The index comes from a row shown earlier, and the queue may have changed since: the range
    // check here and the recipe check below refuse a row that no longer fits.
    if (!state || !queueItem.Recipe || index < 0 || static_cast<std::size_t>(index) >= state->ProductionQueue.size())
        return;
    auto& job = state->ProductionQueue[static_cast<std::size_t>(index)];
    if (job.RecipeId != queueItem.Recipe->CachedName) return;
    const auto& requirements = queueItem.Recipe->Requirements;
    if (!s_.requirementsChecker->IsMet(requirements, 1)) return;
    {
        std::optional<Framework::Data::ISaveCommits::Scope> commit;
        if (s_.commits) commit.emplace(s_.commits->BeginCommit());
        s_.requirementsProcessor->RemoveRequirements(requirements, 1);
        // The job is not collected here. It stays in the queue with no time left, and the tick
        // below deals with it along the same path as a job that ran out.
        job.TimeRemainingSeconds = 0;
        if (s_.boardState) s_.boardState->ForceSave();
        s_.craftingState->ForceSave();
    }
    Engine::Log::Info("Rush " + queueItem.Recipe->Name);
    s_.sendAnalyticsCommand->Invoke(
        Core::PebblefenEvents::CraftingRush,
        {{"RecipeId", queueItem.Recipe->CachedName}, {"Value", std::to_string(queueItem.RushCost)}});
    TickInternal(1);
}

void CraftingBuilding::TickInternal(int secondsElapsed) {
    auto* state = State();
    // A tick that arrives after End, or before Begin is done, changes nothing.
    if (!state || !started_) return;
    auto& queue = state->ProductionQueue;
    // Noted before anything is collected, so the tick that empties the queue still stamps and
    // saves, while a building without jobs does not write a save each second.
    const bool touched = !queue.empty();

    // Jobs whose recipe is gone are left as they are and take no time.
    std::vector<bool> skip(queue.size(), false);
    // Together with skip this runs parallel to the queue, index for index. The signals fired in
    // the loop below must therefore not lead to jobs being added or removed.
    std::vector<float> before(queue.size());
    for (std::size_t i = 0; i < queue.size(); ++i) {
        skip[i] = FindAvailableRecipe(queue[i].RecipeId) == nullptr;
        if (skip[i]) ReportMissingRecipe(queue[i]);
        before[i] = queue[i].TimeRemainingSeconds;
    }
    const std::vector<std::size_t> finished = CraftingClock::Advance(queue, secondsElapsed, skip);

    // Row numbers leave out skipped jobs: with three jobs of which the middle one has no recipe,
    // jobs 0 and 2 become rows 0 and 1. BuildViewData leaves out the same jobs, so both number the
    // rows alike.
    int count = 0;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        if (skip[i]) continue;
        const auto& job = queue[i];
        // The tab is touched only if the advance changed this job's time; waiting jobs leave it as
        // it is.
        if (s_.tabManager && job.TimeRemainingSeconds != before[i] && s_.tabManager->Find(job.RecipeId))
            s_.tabManager->SetTimeRemaining(job.RecipeId, Span(job.TimeRemainingSeconds));
        UpdateCraftingQueueSignal row;
        row.BuildingId = BuildingId;
        row.IsUpdate = true;
        row.Index = count;
        row.Job = BuildQueueItem(job);
        s_.signals->Fire(row);
        ++count;
    }
    // Rows past the last job are sent as empty ones. Without them the view would go on showing
    // jobs that have left: one job and three visible rows would mean two empty rows.
    for (; count < static_cast<int>(CraftingClock::VisibleQueueRows); ++count) {
        UpdateCraftingQueueSignal row;
        row.BuildingId = BuildingId;
        row.IsUpdate = true;
        row.Index = count;
        row.Job = EmptyRow();
        s_.signals->Fire(row);
    }

    // Collected from the back, so the positions found stay true; announced front first.
    std::vector<std::size_t> collected;
    std::vector<std::string> ids;
    // Positions shift when Collect erases a job, ids do not: if jobs 0 and 1 are both finished,
    // job 1 sits at position 0 once job 0 is gone. Each round therefore looks its job up again by
    // id.
    for (std::size_t i : finished) ids.push_back(queue[i].JobId);
    int k = 0;
    for (const std::string& id : ids) {
        auto& q = State()->ProductionQueue;
        auto it = std::find_if(q.begin(), q.end(), [&id](const Data::CraftingRecipeState& j) { return j.JobId == id; });
        if (it == q.end()) continue;
        // False means the recipe is missing: the job stays in the queue and no removal is
        // announced.
        if (!Collect(static_cast<std::size_t>(it - q.begin()))) continue;
        UpdateCraftingQueueSignal removed;
        removed.BuildingId = BuildingId;
        removed.IsRemove = true;
        removed.Index = k++;
        s_.signals->Fire(removed);
    }

    if (touched) {
        s_.craftingState->Data().LastOnline = LocalNow(*s_.clock);
        s_.craftingState->ForceSave();
    }
}

bool CraftingBuilding::Collect(std::size_t index) {
    auto& queue = State()->ProductionQueue;
    // A copy, since the id and recipe name are still needed after the erase. The index must lie
    // within the queue; there is no check here.
    const Data::CraftingRecipeState job = queue[index];
    const auto* recipe = FindAvailableRecipe(job.RecipeId);
    if (!recipe) {
        ReportMissingRecipe(job);
        return false;
    }
    const auto type = recipe->Reward.type;
    const int level = recipe->Reward.level;
    {
        std::optional<Framework::Data::ISaveCommits::Scope> commit;
        if (s_.commits) commit.emplace(s_.commits->BeginCommit());
        // The claim first: a job whose item was already given (a stop between the two writes of
        // an older build) only leaves the queue.
        std::optional<std::string> row;
        bool give = true;
        // Without a ledger, or without a job id, the item is given with no claim to guard against
        // giving it twice.
        if (s_.ledger && !job.JobId.empty()) {
            const std::string key = ClaimKey(job.JobId);
            if (s_.ledger->HasClaim(key)) {
                give = false;
            } else {
                Rewards::RewardSet set;
                Data::RewardData item;
                item.Type = Data::RewardType::Tile;
                item.Name = Data::ToString(type);
                item.Level = level;
                item.Quantity = 1;
                set.Rewards.push_back(item);
                set.Reason = "Crafting";
                // An opened claim gives back a row, which is marked delivered further down once
                // the item has been placed. No row means no item is given.
                row = s_.ledger->OpenClaim(set, {key});
                give = row.has_value();
            }
        }
        if (give) {
            Data::MergeTileData tile;
            tile.Type = type;
            tile.Level = level;
            // A full board, or a tile the board refuses, sends the item to the reward queue, so it
            // is not lost.
            if (s_.mergeGrid->IsFull() || !s_.mergeGrid->CreateTile(tile))
                s_.rewardQueueCommand->Enqueue(type, level, -1, -1, "None", 0);
        }
        // The delivery mark, the removal of the job and both saves stay in the scope of the claim.
        // If the job outlived its delivery in the save, the claim would stop a second item at the
        // next collect.
        if (row) s_.ledger->MarkDelivered(*row);
        queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(index));
        if (s_.boardState) s_.boardState->ForceSave();
        s_.craftingState->ForceSave();
    }
    // Checked after the erase, so the job just collected does not count. The tab stays as long as
    // another job of the same recipe is queued.
    const bool another = std::any_of(queue.begin(), queue.end(),
                                     [&job](const Data::CraftingRecipeState& j) { return j.RecipeId == job.RecipeId; });
    if (!another && s_.tabManager && s_.tabManager->Find(job.RecipeId)) s_.tabManager->RemoveTab(job.RecipeId);
    return true;
}

CraftingQueueItem CraftingBuilding::BuildQueueItem(const Data::CraftingRecipeState& job) {
    const auto* recipe = FindAvailableRecipe(job.RecipeId);
    // Callers leave out jobs without a recipe before they come here; one that does not gets an
    // exception.
    if (!recipe) throw std::runtime_error("Recipe not found " + Data::ToString(BuildingId) + " " + job.RecipeId);
    const float seconds = job.TimeRemainingSeconds;
    CraftingQueueItem row;
    row.IsActive = true;
    row.IsComplete = seconds <= 0;
    row.SecondsRemaining = seconds;
    row.TimeRemaining = s_.numberFormatter ? s_.numberFormatter->FormatDurationWithSeconds(Span(seconds))
                                           : std::to_string(CraftingClock::WholeSecondsLeft(seconds)) + "s";
    // This is the share of time left, not the share done: 15 seconds left of 60 gives 0.25, and a
    // finished job gives 0. A recipe without production time gives 0 instead of a division by
    // zero.
    row.Progress = recipe->ProductionTimeSecs > 0 ? seconds / static_cast<float>(recipe->ProductionTimeSecs) : 0.0f;
    // Written as a negated test so that NaN ends up as 0 too; a plain comparison with <= 0 would
    // let it through.
    if (!(row.Progress > 0)) row.Progress = 0;
    if (row.Progress > 1) row.Progress = 1;
    row.CanRush = seconds > 0;
    row.RushCost = CraftingClock::RushCost(seconds);
    row.Recipe = recipe;
    row.JobId = job.JobId;
    // No callback is passed, so the row keeps whatever picture is at hand now; the next tick
    // builds the row again and asks anew.
    row.Sprite = s_.gameData->GetMergeTileOrPlaceholder(recipe->Reward.type, recipe->Reward.level, {});
    return row;
}

void CraftingBuilding::CheckOfflineTime() {
    if (!started_) return;
    auto& record = s_.craftingState->Data();
    const SaveTime now = LocalNow(*s_.clock);
    // A first start has the minimum date: the span is clamped, not overflowed.
    const auto last = record.LastOnline;
    // Any stamp within 876,000 hours, about a century, of the minimum date counts as never set.
    // Subtracting such a date from now could overflow the milliseconds.
    const std::chrono::milliseconds span = last <= SaveTime::min() + std::chrono::hours(24 * 365 * 100)
                                               ? std::chrono::milliseconds::max()
                                               : std::chrono::duration_cast<std::chrono::milliseconds>(now - last);
    const int seconds = CraftingClock::OfflineSeconds(span);
    if (seconds <= 0) return;
    Engine::Log::Info(Data::ToString(BuildingId) + " update offline time");
    // LastOnline first: a building the signal reaches finds the span used up.
    record.LastOnline = now;
    s_.craftingState->ForceSave();
    // The signal names no building, so this one and the others that are started all advance by the
    // same span. Stamping after the signal would let the next building's own check credit that
    // span again.
    s_.signals->Fire(OfflineCraftingTimeSignal{seconds});
}

// Leaving the island: the clock is stamped, so the next island's check counts from here. Nothing
// is credited to the jobs of the island left; they wait for the way back.
void CraftingBuilding::ChangingLands() {
    auto& record = s_.craftingState->Data();
    const SaveTime now = LocalNow(*s_.clock);
    // A record never stamped holds the minimum date: no subtraction from it.
    const bool never = record.LastOnline <= SaveTime::min() + std::chrono::hours(24 * 365 * 100);
    // A short gap leaves the stamp untouched; a record never stamped is stamped in any case.
    if (!never && now - record.LastOnline <= std::chrono::seconds(CraftingClock::OfflineThresholdSeconds)) return;
    Engine::Log::Info(Data::ToString(BuildingId) + " update offline time");
    record.LastOnline = now;
    s_.craftingState->ForceSave();
}

void CraftingBuilding::AddOfflineTime(const OfflineCraftingTimeSignal& signal) {
    Engine::Log::Info(Data::ToString(BuildingId) + " Crafting offline for: " + std::to_string(signal.totalSeconds) +
                      " secs ");
    // The whole span goes through in one tick, so several jobs may finish in it and are collected
    // one after the other.
    TickInternal(signal.totalSeconds);
}

void CraftingBuilding::ApplicationPaused(bool isPaused) {
    stoppedTime_ = isPaused;
    if (isPaused) {
        if (s_.setTimeScale) s_.setTimeScale(0);
        // The stamp marks where the time away begins; CheckOfflineTime measures from it when the
        // game comes back.
        s_.craftingState->Data().LastOnline = LocalNow(*s_.clock);
        s_.craftingState->ForceSave();
    } else {
        if (s_.setTimeScale) s_.setTimeScale(1);
        CheckOfflineTime();
    }
}

void CraftingBuilding::UnlockRecipe(const UnlockRecipeSignal& signal) {
    if (signal.BuildingId != BuildingId || !signal.Item || !signal.Item->Data) return;
    const Data::RecipeData& recipe = *signal.Item->Data;
    // False means nothing was unlocked, and then the view is not told to update.
    if (!s_.recipes->UnlockRecipe(BuildingId, recipe)) return;
    // The pointer is borrowed from the incoming signal's item, so receivers should use it during
    // the call and not keep it.
    s_.signals->Fire(UpdateCraftingRecipeSignal{&recipe});
}

void CraftingBuilding::UpgradeBuilding(const UpgradeBuildingSignal& signal) {
    if (signal.BuildingId != BuildingId || !definition_) return;
    // No level means the upgrade did not happen, and neither popups nor the view appear.
    const auto level = s_.recipes->Upgrade(BuildingId);
    if (!level) return;
    // Only recipes of exactly the new level are announced: reaching level 3 shows those with
    // UnlockLevel 3, not those of level 2. The view opens afterwards with freshly built data.
    for (const auto& recipe : localRecipes_)
        if (recipe.UnlockLevel == *level) ShowRecipeDiscovered(recipe);
    ShowCraftingView();
}

// Goes over the bus instead of calling UpgradeBuilding directly, so other subscribers to the
// signal hear of it too.
void CraftingBuilding::Upgrade() { s_.signals->Fire(UpgradeBuildingSignal{BuildingId, nullptr}); }

void CraftingBuilding::ShowRecipeDiscovered(const Data::RecipeData& recipe) {
    Rewards::ShowFancyUnlockCommand::InvokeSignal popup;
    popup.Title = "New Recipe Discovered:\n" + recipe.Name;
    popup.Description = popup.Title;
    popup.IconTileType = recipe.Reward.type;
    popup.IconTileLevel = recipe.Reward.level;
    popup.Priority = 2;
    popup.AutoDismiss = false;
    s_.signals->Fire(popup);
}

void CraftingBuilding::ShowViewSignal(const ShowCraftingViewSignal& signal) {
    if (signal.Id == BuildingId) ShowCraftingView();
}

CraftingViewData CraftingBuilding::BuildViewData() {
    CraftingViewData data;
    // The data carries plain pointers to the building and its recipes, so a view must not use it
    // after the building is gone.
    data.ActiveBuilding = this;
    data.AvailableRecipes = AvailableRecipes();
    const auto* state = State();
    data.Level = state ? state->Level : 0;
    if (state)
        for (const auto& job : state->ProductionQueue) {
            if (!FindAvailableRecipe(job.RecipeId)) {
                ReportMissingRecipe(job);
                continue;
            }
            data.QueueItems.push_back(BuildQueueItem(job));
        }
    while (data.QueueItems.size() < CraftingClock::VisibleQueueRows) data.QueueItems.push_back(EmptyRow());
    return data;
}

void CraftingBuilding::ShowCraftingView() {
    if (!started_) return;
    Ui::SignalView::ShowViewSignal show;
    show.ViewToShow = Ui::ViewType::Named(ViewName);
    // An empty type means the name is not known as a view; the error is logged and no signal goes
    // out.
    if (show.ViewToShow.IsEmpty()) {
        Engine::Log::Error(std::string("[CraftingBuilding] No ") + ViewName + " in this build");
        return;
    }
    // A snapshot of the queue as it is now; later changes reach the view through the row signals
    // that TickInternal fires.
    show.Data = std::any(BuildViewData());
    s_.signals->Fire(show);
}

}  // namespace Pebblefen::World
