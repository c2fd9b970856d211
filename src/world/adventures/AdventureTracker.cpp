/*
 * Works out which adventure is running and which of its steps are open, from the saved records.
 * Progress signals and the world load lead to DetermineActiveAdventure, which picks the adventure,
 * has DetermineProgressFromSteps rebuild the open steps, and moves on to the next adventure while
 * the current one turns out complete. The queries for cards, dialogs and lists read the result of
 * the last evaluation, held in activeAdventure_ and activeSteps_. The remote variant is applied
 * before the evaluation made at start, because it decides which list the next adventure comes
 * from.
 */
#include "world/adventures/AdventureTracker.h"

#include <algorithm>
#include <exception>
#include <map>

#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "data/AdventureConfig.h"
#include "data/ConfigData.h"
#include "data/cloud/IWorldLoaded.h"
#include "data/records/AdventureState.h"
#include "data/records/CraftingState.h"
#include "data/records/PlayerState.h"
#include "data/records/TaskState.h"
#include "framework/data/ISaveManager.h"
#include "orders/IRequirementsChecker.h"
#include "platform/async/Scheduler.h"
#include "platform/async/Task.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "tasks/TaskMarker.h"
#include "tasks/dialog/DialogSignals.h"
#include "world/adventures/IAdventureSettings.h"
#include "world/adventures/IDialogVisits.h"
#include "world/buildings/CraftingSignals.h"
#include "world/merchant/OrderSystemCommands.h"

namespace Pebblefen::World {

namespace {

template <class C>
bool Holds(const C& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Accepts the name either as plain text or as a map with an AssetName entry; anything else gives
// an empty string.
std::string AssetNameOf(const Engine::Value& value) {
    if (value.IsScalar()) return value.Text();
    if (value.IsMap())
        if (const Engine::Value* name = value.Find("AssetName"); name && name->IsScalar()) return name->Text();
    return {};
}

}  // namespace

AdventureTracker::AdventureTracker(
    std::shared_ptr<Data::AdventureConfig> adventureConfig,
    std::shared_ptr<Record<Data::AdventureState>> adventureState, std::shared_ptr<Record<Data::TaskState>> taskState,
    std::shared_ptr<Record<Data::CraftingState>> craftingState, std::shared_ptr<Record<Data::PlayerState>> playerState,
    std::shared_ptr<Di::SignalBus> signalBus, std::shared_ptr<IDialogVisits> storyLoader,
    Di::Optional<Data::TestIslandConfig> testIslandConfig,
    std::shared_ptr<Core::ISendAnalyticsCommand> analyticsCommand, std::shared_ptr<IAdventureSettings> serverSettings,
    std::shared_ptr<Orders::IRequirementsChecker> requirementsChecker, Di::Optional<Data::IWorldLoaded> worldLoaded,
    Di::Optional<Async::Scheduler> scheduler)
    : config_(std::move(adventureConfig)),
      adventures_(std::move(adventureState)),
      tasks_(std::move(taskState)),
      crafting_(std::move(craftingState)),
      player_(std::move(playerState)),
      signals_(std::move(signalBus)),
      story_(std::move(storyLoader)),
      testIsland_(std::move(testIslandConfig)),
      analytics_(std::move(analyticsCommand)),
      settings_(std::move(serverSettings)),
      requirements_(std::move(requirementsChecker)),
      worldLoaded_(std::move(worldLoaded)),
      scheduler_(std::move(scheduler)) {}

AdventureTracker::~AdventureTracker() = default;

// Subscribes before the first evaluation, so progress made while the settings are still loading is
// not missed; it is then judged by the variant current at that moment.
void AdventureTracker::Initialize() {
    subscriptions_.push_back(signals_->Subscribe<Tasks::TaskMarker::TaskCompletedSignal>(
        [this](const Tasks::TaskMarker::TaskCompletedSignal&) { TaskCompleted(); }));
    subscriptions_.push_back(
        signals_->Subscribe<Tasks::DialogStepSignal>([this](const Tasks::DialogStepSignal&) { TaskCompleted(); }));
    subscriptions_.push_back(signals_->Subscribe<UpdateCraftingQueueSignal>(
        [this](const UpdateCraftingQueueSignal& s) { CraftingSignal(s.IsRemove); }));
    if (worldLoaded_) subscriptions_.push_back(worldLoaded_->OnWorldLoaded([this] { TaskCompleted(); }));
    // A merchant's completed set may complete an order-set step.
    if (signals_->IsDeclared<OrderSetCompletedSignal>())
        subscriptions_.push_back(
            signals_->Subscribe<OrderSetCompletedSignal>([this](const OrderSetCompletedSignal&) { TaskCompleted(); }));

    if (scheduler_) {
        scheduler_->Start(Start(), weak_from_this(), "AdventureTracker.Start");
        return;
    }
    // With no scheduler there is nothing to wait on, so the variant is applied from the settings
    // as they stand now.
    try {
        ApplyVariant();
        DetermineActiveAdventure();
    } catch (const std::exception& e) {
        Engine::Log::Exception(e, "AdventureTracker.Start");
    }
}

Async::Task<void> AdventureTracker::Start() {
    try {
        std::function<bool()> ready = [this] { return settings_->IsReady(); };
        co_await scheduler_->WaitUntil(ready);
        ApplyVariant();
        DetermineActiveAdventure();
    } catch (const std::exception& e) {
        // The subscriptions stay: the next progress evaluates again.
        Engine::Log::Exception(e, "AdventureTracker.Start");
    }
}

// A variant forced in the config wins over the remote one.
void AdventureTracker::ApplyVariant() {
    // A remote name that is no variant of the asset keeps the asset's own (with a warning), so
    // a bad setting can't leave the game without islands.
    if (!config_->ForceVariant) config_->ApplyRemoteVariant(settings_->AdventuresVariant());
}

void AdventureTracker::Dispose() { subscriptions_.clear(); }

const std::set<std::string>& AdventureTracker::CompletedAdventures() const {
    return adventures_->Data().CompletedAdventures;
}

const std::vector<Data::AdventureData>& AdventureTracker::AllAdventures() const {
    return config_->Current().Adventures;
}

// The active entry is matched by asset name, not by address, because the running adventure may
// have been found in another variant than the one listed here.
std::vector<AdventureTracker::Entry> AdventureTracker::AdventureEntries() const {
    std::vector<Entry> out;
    for (const auto& adventure : AllAdventures())
        out.push_back({adventure.Icon, CompletedAdventures().count(adventure.AssetName) > 0,
                       activeAdventure_ && activeAdventure_->AssetName == adventure.AssetName});
    return out;
}

// Sees just the open steps, at most one for each group, so a task further down its group is not
// active until those before it are done.
bool AdventureTracker::IsTaskActive(const std::string& id) const {
    return std::any_of(activeSteps_.begin(), activeSteps_.end(), [&](const StepPtr& s) {
        auto* task = dynamic_cast<const Data::AdventureStepTask*>(s.get());
        return task && task->Task.CachedName == id;
    });
}

void AdventureTracker::TaskCompleted() { DetermineActiveAdventure(); }

// Only a removal from the crafting queue leads to a new evaluation; other queue updates are
// ignored.
void AdventureTracker::CraftingSignal(bool isRemove) {
    if (isRemove) DetermineActiveAdventure();
}

bool AdventureTracker::IsNotComplete(const Data::AdventureData& adventure) const {
    return adventures_->Data().CompletedAdventures.count(adventure.AssetName) == 0;
}

// Each pass selects an adventure by override, then by saved id, then by list order, and counts its
// finished steps. An open step ends the loop; a finished adventure is recorded and the next pass
// picks its successor, so one call can close several adventures in a row. activeAdventure_ points
// into the config's own lists, which must stay in place while it is set.
void AdventureTracker::DetermineActiveAdventure() {
    for (;;) {
        const auto& current = config_->Current().Adventures;
        auto& state = adventures_->Data();

        // The override is cleared before the search. Were it kept, a finished override would be
        // selected again on every pass and the loop would not end.
        if (testIsland_ && !testIsland_->AdventureOverride.IsNull()) {
            const std::string name = AssetNameOf(testIsland_->AdventureOverride);
            testIsland_->AdventureOverride = Engine::Value{};  // used once
            activeAdventure_ = nullptr;
            for (const auto& variant : config_->Variants)
                for (const auto& a : variant.second.Adventures)
                    if (!activeAdventure_ && a.AssetName == name) activeAdventure_ = &a;
            Engine::Log::Info("Adventure override is " + name);
            // The saved id is left alone here, so the next evaluation, with the override gone,
            // goes back to the saved adventure.
            if (!activeAdventure_) {
                Engine::Log::Error("Could not determine current adventure");
                activeSteps_.clear();
                return;
            }
            state.ActiveAdventureId = name;
            adventures_->ForceSave();
        } else if (!state.ActiveAdventureId || state.ActiveAdventureId->empty()) {
            // List order decides: with A, B and C listed and A and C completed, B is next.
            auto next = std::find_if(current.begin(), current.end(),
                                     [this](const Data::AdventureData& a) { return IsNotComplete(a); });
            // The saved id stays empty, so a later evaluation searches again and finds any
            // adventure the list has gained.
            if (next == current.end()) {
                // Every adventure of the variant is done.
                activeAdventure_ = nullptr;
                activeSteps_.clear();
                return;
            }
            activeAdventure_ = &*next;
            state.ActiveAdventureId = next->AssetName;
            adventures_->ForceSave();
        } else {
            Engine::Log::Info("Active adventure found in state " + *state.ActiveAdventureId);
            // The first of every variant's adventures by that name.
            activeAdventure_ = nullptr;
            // All variants are searched, not just the current one, so an adventure in progress
            // survives a change of variant.
            for (const auto& variant : config_->Variants) {
                for (const auto& a : variant.second.Adventures)
                    if (a.AssetName == *state.ActiveAdventureId) {
                        activeAdventure_ = &a;
                        break;
                    }
                if (activeAdventure_) break;
            }
            if (!activeAdventure_) {
                Engine::Log::Error("Could not determine current adventure");
                activeSteps_.clear();
                return;
            }
        }

        const Data::AdventureData& adventure = *activeAdventure_;
        const int completed = DetermineProgressFromSteps(adventure);
        // An adventure without steps gives 0 of 0 and counts as completed at once.
        if (completed < static_cast<int>(adventure.Steps.size())) {
            Engine::Log::Info("Current adventure is " + adventure.Name);
            return;
        }
        Engine::Log::Info("Adventure " + adventure.AssetName + " was completed");
        // The name has to be in the completed set before the id is emptied and the loop goes
        // round, or the search would pick the same adventure again. One save then carries both
        // changes.
        state.CompletedAdventures.insert(adventure.AssetName);
        state.ActiveAdventureId = std::string();
        adventures_->ForceSave();
        signals_->Fire(AdventureStepCompletedSignal{});
    }
}

// Rebuilds activeSteps_ and returns how many finished steps lie ahead of the first open one in
// each group. With done, open, done in one group and done in another, the result is 2 although
// three steps are finished, so it equals the number of steps only when nothing is open.
int AdventureTracker::DetermineProgressFromSteps(const Data::AdventureData& adventure) {
    std::vector<std::string> previous;
    previous.reserve(activeSteps_.size());
    // The ids are copied before the list is cleared; the comparison at the end needs them to tell
    // which steps have closed.
    for (const auto& s : activeSteps_) previous.push_back(s ? s->Id() : std::string());
    activeSteps_.clear();

    const auto& steps = adventure.Steps;
    // An entry's index is the first position of that step in the list.
    auto indexOf = [&steps](std::size_t at) {
        // For a list a, b, a the third entry gets index 0, not 2.
        for (std::size_t i = 0; i < at; ++i)
            if (steps[i] == steps[at]) return static_cast<int>(i);
        return static_cast<int>(at);
    };

    // First pass: how many steps are completed, each counted against those before it.
    int c = 0;
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (IsStepCompleted(steps[i].get(), indexOf(i), c)) ++c;

    // Second pass: groups in the order of their first steps, each walked to its first open step.
    std::vector<std::string> groupOrder;
    std::map<std::string, std::vector<std::size_t>> groups;
    // The map sorts groups by name, so groupOrder keeps the order of first appearance. An empty
    // entry goes to the "Default" group.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const std::string group = steps[i] ? steps[i]->GroupName : std::string("Default");
        auto [it, added] = groups.try_emplace(group);
        if (added) groupOrder.push_back(group);
        it->second.push_back(i);
    }
    int count = 0;
    for (const auto& group : groupOrder) {
        for (std::size_t i : groups[group]) {
            const Data::AdventureStep* step = steps[i].get();
            // Judged again with the first pass's total rather than a running count, so finished
            // steps further down the list now count too.
            const bool done = IsStepCompleted(step, indexOf(i), c);
            const std::string what =
                "Adventure Step " + adventure.Name + ":" + (step ? step->Label() + ":" + step->Id() : std::string(":"));
            if (done) {
                ++count;
                Engine::Log::Info(what + " was completed");
                signals_->Fire(AdventureStepCompletedSignal{});
                continue;
            }
            activeSteps_.push_back(steps[i]);
            Engine::Log::Info(what + " was NOT completed");
            // Sent for an open step as well as a finished one: listeners should take it as a
            // prompt to look again, not as proof of completion.
            signals_->Fire(AdventureStepCompletedSignal{});
            // Steps behind the first open one are neither counted nor made active, even if their
            // own condition is already met.
            break;
        }
    }

    // Must follow the rebuild, since it compares the old ids with the new activeSteps_.
    SendCompletedStepEvents(previous);
    return count;
}

// Tests the step's kind by casts, each with its own record to consult. stepIndex and
// completedCount matter only to the wait and item steps.
bool AdventureTracker::IsStepCompleted(const Data::AdventureStep* step, int stepIndex, int completedCount) {
    if (!step) return true;  // an empty entry
    if (auto* task = dynamic_cast<const Data::AdventureStepTask*>(step)) {
        if (tasks_->Data().CompletedTasksHash.count(task->Task.CachedName)) return true;
        Engine::Log::Info("CompletedTasks did not contain " + task->Task.CachedName);
        return false;
    }
    if (auto* activation = dynamic_cast<const Data::AdventureStepAwaitActivation*>(step))
        return Holds(tasks_->Data().ActivatedTasks, activation->ActivationId);
    // At index 2 it needs two completed steps; at index 0 it is done straight away.
    if (dynamic_cast<const Data::AdventureStepWaitForPrevious*>(step)) return completedCount >= stepIndex;
    if (dynamic_cast<const Data::AdventureStepIsland*>(step)) {
        const auto& player = player_->Data();
        if (Holds(player.ExploredIslands, step->Id())) return true;
        // Standing on the island is enough, even before it is listed as explored.
        return LandIndexOf(*step) == player.CurrentLand;
    }
    if (dynamic_cast<const Data::AdventureStepOrderSet*>(step))
        return Holds(crafting_->Data().CompletedOrderSetIds, step->Id());
    if (auto* dialog = dynamic_cast<const Data::AdventureStepDialog*>(step))
        return story_->VisitCount(dialog->DialogId) > 0;
    // An item step also passes once more steps are completed than its index, so handing the item
    // over does not reopen it. With a finished task, this step at index 1 and another finished
    // task, the total of 2 exceeds 1 and the requirement is not asked.
    if (auto* item = dynamic_cast<const Data::AdventureStepItem*>(step))
        return completedCount > stepIndex || requirements_->IsMet({item->Requirement}, 1.0f);
    return true;  // a kind without a rule
}

// Gives the island's position in the config's list, or -1 when it is not there. The cast is
// unchecked, so callers must pass an island step.
int AdventureTracker::LandIndexOf(const Data::AdventureStep& islandStep) const {
    const auto& island = static_cast<const Data::AdventureStepIsland&>(islandStep).Island;
    const auto& islands = config_->Islands();
    for (std::size_t i = 0; i < islands.size(); ++i) {
        // Islands are matched by their scene; a step without one by its asset name.
        const bool same = island.IslandScene.empty() ? islands[i].AssetName == island.AssetName
                                                     : islands[i].IslandScene == island.IslandScene;
        if (same) return static_cast<int>(i);
    }
    return -1;
}

// Reports each id that was open before and no longer is, once even if it was listed twice. The
// first evaluation has no earlier steps, so progress from past sessions is not reported again.
void AdventureTracker::SendCompletedStepEvents(const std::vector<std::string>& previousSteps) {
    std::vector<std::string> sent;
    for (const auto& id : previousSteps) {
        if (Holds(sent, id)) continue;
        sent.push_back(id);
        const bool stillOpen =
            std::any_of(activeSteps_.begin(), activeSteps_.end(), [&](const StepPtr& s) { return s && s->Id() == id; });
        if (stillOpen) continue;
        Engine::Log::Info("Completed Step: " + id);
        analytics_->Invoke(Core::PebblefenEvents::AdventureStepCompleted,
                           {{"StepId", id}, {"AdventureId", activeAdventure_ ? activeAdventure_->AssetName : ""}});
    }
}

// Returns null when no dialog step is active or it belongs to another character. The pointer
// reaches into the step itself, so it must not outlive that step.
const std::string* AdventureTracker::ActiveDialogFor(Data::DialogCharacter npc) const {
    const Data::AdventureStepDialog* dialog = nullptr;
    if (IsStepActive(dialog) && dialog->Npc.NpcId == npc) return &dialog->DialogId;
    return nullptr;
}

}  // namespace Pebblefen::World
