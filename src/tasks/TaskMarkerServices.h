/*
 * Gathers the services of a task marker into one object, so that a marker takes a single injected
 * pointer instead of thirty-two. The Deps list, the constructor's parameters, its initializers and
 * the fields all name the services in the same order. The class has no logic of its own: it moves
 * each pointer in and leaves the fields public. The services are shared, while the task registry
 * among them refers back to markers only by raw and weak pointers, so the bundle makes no
 * ownership cycle through it.
 */
#pragma once
// What every task marker uses, in one place: the island's install injects it into each marker of
// the scene. Bound in the island's container, so it reaches the services of every level above.
#include <memory>

#include "framework/data/ISaveManager.h"
#include "platform/di/Deps.h"

namespace Async {
// Forward declarations are enough for the services held here as shared_ptr, which keeps their
// headers out of every file that includes this one. A source file that calls a service must
// include that service's own header.
class Scheduler;
}  // namespace Async
namespace Di {
class SignalBus;
}  // namespace Di
namespace Engine {
class UiSystem;
class IRandomSource;
}  // namespace Engine
namespace Pebblefen::Framework::Core {
class ITimeProvider;
class IntervalTimers;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Core {
class ILocalizedTextProvider;
}  // namespace Pebblefen::Core
namespace Pebblefen::Data {
struct AdventureConfig;
class GameData;
class IStoryDataLoader;
class TaskRequirementOverrideData;
}  // namespace Pebblefen::Data

namespace Pebblefen::Tasks {

using Engine::IRandomSource;

}  // namespace Pebblefen::Tasks
namespace Pebblefen::Core {
class ISendAnalyticsCommand;
}  // namespace Pebblefen::Core
namespace Pebblefen::Data {
class CraftingState;
class PlayerState;
class MergeGridState;
class TaskState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Orders {
class IRequirementsChecker;
class IRequirementsProcessor;
}  // namespace Pebblefen::Orders
namespace Pebblefen::Board {
class MergeArea;
}  // namespace Pebblefen::Board
namespace Pebblefen::Rewards {
class ITileParticles;
class RewardGranter;
class RewardLanding;
class RewardLedger;
}  // namespace Pebblefen::Rewards
namespace Pebblefen::Framework::Data {
class ISaveCommits;
}  // namespace Pebblefen::Framework::Data

namespace Pebblefen::Tasks {

class DialogPlayer;
class ITaskCamera;
class ITeleportPlayerToTask;
class StoryDataCache;
class TaskDataAssets;
class TaskFocusMode;
class TaskProgressionTracker;
class TaskRegistry;

// One instance can serve many markers, as each holds it by shared_ptr. Nothing of a single marker
// belongs here, because every holder would see it.
class TaskMarkerServices {
public:
    // A saved record is reached through its save manager and not held directly. Readers such as
    // TaskRegistry ask the manager for Data() at each use and so see the current record.
    template <class T>
    using Record = std::shared_ptr<Framework::Data::ISaveManager<T>>;
    using Deps =
        Di::Deps<Di::SignalBus, Async::Scheduler, Framework::Core::IntervalTimers, Framework::Core::ITimeProvider,
                 Framework::Data::ISaveManager<Data::TaskState>, Framework::Data::ISaveManager<Data::PlayerState>,
                 Framework::Data::ISaveManager<Data::CraftingState>,
                 Framework::Data::ISaveManager<Data::MergeGridState>, TaskDataAssets, TaskRegistry,
                 TaskProgressionTracker, StoryDataCache, Data::IStoryDataLoader, Orders::IRequirementsChecker,
                 Orders::IRequirementsProcessor, Di::All<Rewards::RewardGranter>, DialogPlayer, Data::GameData,
                 IRandomSource, Rewards::RewardLedger, Rewards::RewardLanding, Core::ISendAnalyticsCommand,
                 Data::TaskRequirementOverrideData, Core::ILocalizedTextProvider, Data::AdventureConfig,
                 Board::MergeArea, Engine::UiSystem, Framework::Data::ISaveCommits, Rewards::ITileParticles,
                 TaskFocusMode, Di::Optional<ITeleportPlayerToTask>, Di::Optional<ITaskCamera>>;

    // The order of the parameters follows Deps, entry by entry. A new service has to go in at the
    // same place in both lists, and in the fields too, since members are initialized in the order
    // of their declaration. The two optional services stand last because they have default
    // arguments; a required one therefore goes before them.
    TaskMarkerServices(std::shared_ptr<Di::SignalBus> signalsIn, std::shared_ptr<Async::Scheduler> schedulerIn,
                       std::shared_ptr<Framework::Core::IntervalTimers> timersIn,
                       std::shared_ptr<Framework::Core::ITimeProvider> timeIn, Record<Data::TaskState> taskStateIn,
                       Record<Data::PlayerState> playerStateIn, Record<Data::CraftingState> craftingStateIn,
                       Record<Data::MergeGridState> gridStateIn, std::shared_ptr<TaskDataAssets> tasksIn,
                       std::shared_ptr<TaskRegistry> registryIn, std::shared_ptr<TaskProgressionTracker> progressionIn,
                       std::shared_ptr<StoryDataCache> storyCacheIn, std::shared_ptr<Data::IStoryDataLoader> storyIn,
                       std::shared_ptr<Orders::IRequirementsChecker> checkerIn,
                       std::shared_ptr<Orders::IRequirementsProcessor> processorIn,
                       Di::All<Rewards::RewardGranter> grantersIn, std::shared_ptr<DialogPlayer> dialogPlayerIn,
                       std::shared_ptr<Data::GameData> gameDataIn, std::shared_ptr<IRandomSource> randomIn,
                       std::shared_ptr<Rewards::RewardLedger> ledgerIn,
                       std::shared_ptr<Rewards::RewardLanding> landingIn,
                       std::shared_ptr<Core::ISendAnalyticsCommand> analyticsIn,
                       std::shared_ptr<Data::TaskRequirementOverrideData> overridesIn,
                       std::shared_ptr<Core::ILocalizedTextProvider> textsIn,
                       std::shared_ptr<Data::AdventureConfig> adventuresIn, std::shared_ptr<Board::MergeArea> boardIn,
                       std::shared_ptr<Engine::UiSystem> uiIn, std::shared_ptr<Framework::Data::ISaveCommits> commitsIn,
                       std::shared_ptr<Rewards::ITileParticles> particlesIn, std::shared_ptr<TaskFocusMode> focusIn,
                       Di::Optional<ITeleportPlayerToTask> teleportIn = {}, Di::Optional<ITaskCamera> cameraIn = {})
        : signals(std::move(signalsIn)),
          scheduler(std::move(schedulerIn)),
          timers(std::move(timersIn)),
          time(std::move(timeIn)),
          taskState(std::move(taskStateIn)),
          playerState(std::move(playerStateIn)),
          craftingState(std::move(craftingStateIn)),
          gridState(std::move(gridStateIn)),
          tasks(std::move(tasksIn)),
          registry(std::move(registryIn)),
          progression(std::move(progressionIn)),
          storyCache(std::move(storyCacheIn)),
          story(std::move(storyIn)),
          checker(std::move(checkerIn)),
          processor(std::move(processorIn)),
          granters(std::move(grantersIn)),
          dialogPlayer(std::move(dialogPlayerIn)),
          gameData(std::move(gameDataIn)),
          random(std::move(randomIn)),
          ledger(std::move(ledgerIn)),
          landing(std::move(landingIn)),
          analytics(std::move(analyticsIn)),
          overrides(std::move(overridesIn)),
          texts(std::move(textsIn)),
          adventures(std::move(adventuresIn)),
          board(std::move(boardIn)),
          ui(std::move(uiIn)),
          commits(std::move(commitsIn)),
          particles(std::move(particlesIn)),
          focus(std::move(focusIn)),
          teleport(std::move(teleportIn)),
          camera(std::move(cameraIn)) {}

    // TaskRegistry listens on the bus for TaskStateCompletedSignal and TaskCompletedSignal, so a
    // completion reaches the orders and the cards through signals and not through a direct call.
    std::shared_ptr<Di::SignalBus> signals;
    std::shared_ptr<Async::Scheduler> scheduler;
    std::shared_ptr<Framework::Core::IntervalTimers> timers;
    std::shared_ptr<Framework::Core::ITimeProvider> time;
    // The registry's rules read this kind of record: completed tasks, completion counts, activated
    // tasks and cooldown ends, all keyed by the task id.
    Record<Data::TaskState> taskState;
    Record<Data::PlayerState> playerState;
    Record<Data::CraftingState> craftingState;
    Record<Data::MergeGridState> gridState;
    std::shared_ptr<TaskDataAssets> tasks;
    // It stores a plain pointer to each registered marker, so a marker must unregister before it
    // is destroyed.
    std::shared_ptr<TaskRegistry> registry;
    // It counts per area name. An increment made for a completion that is not recorded in the end
    // has to be taken back with RevertProgress.
    std::shared_ptr<TaskProgressionTracker> progression;
    std::shared_ptr<StoryDataCache> storyCache;
    // Its story events decide which task ids may register, and their number decides when the
    // island's markers start.
    std::shared_ptr<Data::IStoryDataLoader> story;
    std::shared_ptr<Orders::IRequirementsChecker> checker;
    std::shared_ptr<Orders::IRequirementsProcessor> processor;
    // A collection of the bound granters, held by value, unlike the single services around it.
    Di::All<Rewards::RewardGranter> granters;
    std::shared_ptr<DialogPlayer> dialogPlayer;
    std::shared_ptr<Data::GameData> gameData;
    std::shared_ptr<IRandomSource> random;
    std::shared_ptr<Rewards::RewardLedger> ledger;
    std::shared_ptr<Rewards::RewardLanding> landing;
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics;
    std::shared_ptr<Data::TaskRequirementOverrideData> overrides;
    std::shared_ptr<Core::ILocalizedTextProvider> texts;
    std::shared_ptr<Data::AdventureConfig> adventures;
    std::shared_ptr<Board::MergeArea> board;
    std::shared_ptr<Engine::UiSystem> ui;
    std::shared_ptr<Framework::Data::ISaveCommits> commits;
    std::shared_ptr<Rewards::ITileParticles> particles;
    // Its nested FocusTaskSignal is what the registry fires when a card's Go leads to a task.
    std::shared_ptr<TaskFocusMode> focus;
    // This and the camera are optional dependencies with empty defaults, so a caller has to test
    // the pointer before using it.
    std::shared_ptr<ITeleportPlayerToTask> teleport;  // the fox, when there is a world
    std::shared_ptr<ITaskCamera> camera;              // the island's camera, when there is a world
};

}  // namespace Pebblefen::Tasks
