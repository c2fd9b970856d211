#pragma once
// Which adventure is running, which of its steps are open now, and when it is finished. The
// tracker keeps little of its own: it works the open steps out again from the saved records of
// the tasks, the crafting (order sets), the player (islands), the dialog story and the board
// each time one of them reports progress, and saves only the running adventure's id and the set
// of completed adventures.
//
//   tracker.IsTaskActive("ShrineTask-Island01");          // is that task an open step?
//   const Data::AdventureStepDialog* dialog = nullptr;
//   if (tracker.IsStepActive(dialog)) ...                  // the first open dialog step
//
// Steps sharing a GroupName are one track, worked through in list order; different groups run
// side by side, so the open steps are the first unfinished step of every group. An adventure is
// finished once every step of every group is; the next uncompleted adventure of the variant then
// runs, in the same evaluation. AdventureStepCompleted is sent only for steps that were open and
// closed while this process runs.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"
#include "tasks/IAdventureList.h"
#include "tasks/IAdventureTasks.h"
#include "tasks/npc/IAdventureDialogs.h"
#include "world/travel/IActiveAdventure.h"

namespace Async {
class Scheduler;
template <class T>
class Task;
}  // namespace Async
namespace Di {
class SignalBus;
}
namespace Pebblefen::Core {
class ISendAnalyticsCommand;
}
namespace Pebblefen::Data {
struct AdventureConfig;
struct AdventureData;
class AdventureStep;
class AdventureState;
class CraftingState;
class IWorldLoaded;
class PlayerState;
class TaskState;
struct TestIslandConfig;
}  // namespace Pebblefen::Data
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}
namespace Pebblefen::Orders {
class IRequirementsChecker;
}

namespace Pebblefen::World {

class IAdventureSettings;
class IDialogVisits;

// Adventure progress may have changed: task markers, the task list and the cards refresh on it.
struct AdventureStepCompletedSignal {};

class AdventureTracker final : public IActiveAdventure,
                               public Tasks::IAdventureTasks,
                               public Tasks::IAdventureDialogs,
                               public Tasks::IAdventureList,
                               public Di::IInitializable,
                               public Di::IDisposable,
                               public std::enable_shared_from_this<AdventureTracker> {
public:
    using Interfaces =
        Di::Interfaces<IActiveAdventure, Tasks::IAdventureTasks, Tasks::IAdventureDialogs, Tasks::IAdventureList>;
    template <class T>
    using Record = Framework::Data::ISaveManager<T>;
    using StepPtr = std::shared_ptr<const Data::AdventureStep>;
    using Deps =
        Di::Deps<Data::AdventureConfig, Record<Data::AdventureState>, Record<Data::TaskState>,
                 Record<Data::CraftingState>, Record<Data::PlayerState>, Di::SignalBus, IDialogVisits,
                 Di::Optional<Data::TestIslandConfig>, Core::ISendAnalyticsCommand, IAdventureSettings,
                 Orders::IRequirementsChecker, Di::Optional<Data::IWorldLoaded>, Di::Optional<Async::Scheduler>>;

    AdventureTracker(std::shared_ptr<Data::AdventureConfig> adventureConfig,
                     std::shared_ptr<Record<Data::AdventureState>> adventureState,
                     std::shared_ptr<Record<Data::TaskState>> taskState,
                     std::shared_ptr<Record<Data::CraftingState>> craftingState,
                     std::shared_ptr<Record<Data::PlayerState>> playerState, std::shared_ptr<Di::SignalBus> signalBus,
                     std::shared_ptr<IDialogVisits> storyLoader, Di::Optional<Data::TestIslandConfig> testIslandConfig,
                     std::shared_ptr<Core::ISendAnalyticsCommand> analyticsCommand,
                     std::shared_ptr<IAdventureSettings> serverSettings,
                     std::shared_ptr<Orders::IRequirementsChecker> requirementsChecker,
                     Di::Optional<Data::IWorldLoaded> worldLoaded = {}, Di::Optional<Async::Scheduler> scheduler = {});
    ~AdventureTracker() override;

    // Hears task completions, dialog steps, world loads and crafting-queue removals, waits for
    // the remote settings, takes their adventures variant (unless the asset forces its own) and
    // evaluates. Without a scheduler (tests) the settings are read at once.
    void Initialize() override;
    // Drops the subscriptions Initialize made.
    void Dispose() override;

    // The running adventure, or null when none runs.
    const Data::AdventureData* ActiveAdventure() const override { return activeAdventure_; }
    // The first uncompleted step of each group of the running adventure, groups in the order of
    // their first steps.
    const std::vector<StepPtr>& ActiveSteps() const { return activeSteps_; }
    // The first open dialog step's knot when that step is this character's (a tap on the
    // character plays it).
    const std::string* ActiveDialogFor(Data::DialogCharacter npc) const override;
    // The saved set of completed adventures.
    const std::set<std::string>& CompletedAdventures() const;
    // The adventures of the variant in force, in list order.
    const std::vector<Data::AdventureData>& AllAdventures() const;
    // The task list's tiles: each adventure's icon, completed, running.
    std::vector<Entry> AdventureEntries() const override;

    // Whether one of the open steps is a task step of that task id.
    bool IsTaskActive(const std::string& id) const override;
    // The first open step of kind T (null when none); whether there is one.
    template <class T>
    bool IsStepActive(const T*& step) const {
        step = nullptr;
        for (const auto& s : activeSteps_)
            if (auto* typed = dynamic_cast<const T*>(s.get())) {
                step = typed;
                return true;
            }
        return false;
    }
    template <class T>
    bool IsStepActive() const {
        const T* step = nullptr;
        return IsStepActive(step);
    }

    // The signal handlers: progress may have changed somewhere.
    void TaskCompleted();
    // A job leaving a crafting queue.
    void CraftingSignal(bool isRemove);

    // Chooses the running adventure and works out its open steps; completes every finished
    // adventure in a row.
    void DetermineActiveAdventure();
    // The open steps of the adventure (into ActiveSteps), with events for steps that closed;
    // the number of completed steps at the heads of the groups.
    int DetermineProgressFromSteps(const Data::AdventureData& adventure);
    // The step kind's rule; `completedCount` is the completed count of the first pass.
    bool IsStepCompleted(const Data::AdventureStep* step, int stepIndex, int completedCount);
    void SendCompletedStepEvents(const std::vector<std::string>& previousSteps);
    bool IsNotComplete(const Data::AdventureData& adventure) const;

private:
    Async::Task<void> Start();
    void ApplyVariant();
    // The island's land index in the islands of the variant in force; -1 when it is none.
    int LandIndexOf(const Data::AdventureStep& islandStep) const;

    std::shared_ptr<Data::AdventureConfig> config_;
    std::shared_ptr<Record<Data::AdventureState>> adventures_;
    std::shared_ptr<Record<Data::TaskState>> tasks_;
    std::shared_ptr<Record<Data::CraftingState>> crafting_;
    std::shared_ptr<Record<Data::PlayerState>> player_;
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<IDialogVisits> story_;
    Di::Optional<Data::TestIslandConfig> testIsland_;
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_;
    std::shared_ptr<IAdventureSettings> settings_;
    std::shared_ptr<Orders::IRequirementsChecker> requirements_;
    Di::Optional<Data::IWorldLoaded> worldLoaded_;
    Di::Optional<Async::Scheduler> scheduler_;

    const Data::AdventureData* activeAdventure_ = nullptr;
    std::vector<StepPtr> activeSteps_;
    std::vector<Di::Subscription> subscriptions_;
};

}  // namespace Pebblefen::World
