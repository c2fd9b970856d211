#pragma once
// What every task marker uses, in one place: the island's install injects it into each marker of
// the scene. Bound in the island's container, so it reaches the services of every level above.
#include <memory>

#include "framework/data/ISaveManager.h"
#include "platform/di/Deps.h"

namespace Async {
class Scheduler;
}
namespace Di {
class SignalBus;
}
namespace Engine {
class UiSystem;
}
namespace Tesk::Core {
class ITimeProvider;
}
namespace Tesk::Core::Util {
class IntervalTimers;
}
namespace Tesk::Core::Util::Locale {
class ILocalizedTextProvider;
}
namespace Engine {
class IRandomSource;
}
namespace Pebblefen {
struct AdventureConfig;
class GameData;
using Engine::IRandomSource;
class IStoryDataLoader;
class TaskRequirementOverrideData;
}  // namespace Pebblefen
namespace Pebblefen::Commands {
class ISendAnalyticsCommand;
}
namespace Pebblefen::Data {
class CraftingState;
class PlayerState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Scripts::Data {
class MergeGridState;
class TaskState;
}  // namespace Pebblefen::Scripts::Data
namespace Pebblefen::Orders {
class IRequirementsChecker;
class IRequirementsProcessor;
}  // namespace Pebblefen::Orders
namespace Pebblefen::Board {
class MergeArea;
}
namespace Pebblefen::Rewards {
class ITileParticles;
class RewardGranter;
class RewardLanding;
class RewardLedger;
}  // namespace Pebblefen::Rewards
namespace Tesk::Core::Save {
class ISaveCommits;
}

namespace Pebblefen::Tasks {

class DialogPlayer;
class StoryDataCache;
class TaskDataAssets;
class TaskFocusMode;
class TaskProgressionTracker;
class TaskRegistry;

class TaskMarkerServices {
public:
    template <class T>
    using Record = std::shared_ptr<Tesk::Core::Save::ISaveManager<T>>;
    using Deps =
        Di::Deps<Di::SignalBus, Async::Scheduler, Tesk::Core::Util::IntervalTimers, Tesk::Core::ITimeProvider,
                 Tesk::Core::Save::ISaveManager<Scripts::Data::TaskState>,
                 Tesk::Core::Save::ISaveManager<Data::PlayerState>, Tesk::Core::Save::ISaveManager<Data::CraftingState>,
                 Tesk::Core::Save::ISaveManager<Scripts::Data::MergeGridState>, TaskDataAssets, TaskRegistry,
                 TaskProgressionTracker, StoryDataCache, IStoryDataLoader, Orders::IRequirementsChecker,
                 Orders::IRequirementsProcessor, Di::All<Rewards::RewardGranter>, DialogPlayer, GameData, IRandomSource,
                 Rewards::RewardLedger, Rewards::RewardLanding, Commands::ISendAnalyticsCommand,
                 Di::Optional<TaskRequirementOverrideData>,
                 Di::Optional<Tesk::Core::Util::Locale::ILocalizedTextProvider>, Di::Optional<AdventureConfig>,
                 Di::Optional<Board::MergeArea>, Di::Optional<Engine::UiSystem>,
                 Di::Optional<Tesk::Core::Save::ISaveCommits>, Di::Optional<Rewards::ITileParticles>,
                 Di::Optional<TaskFocusMode>>;

    TaskMarkerServices(std::shared_ptr<Di::SignalBus> signalsIn, std::shared_ptr<Async::Scheduler> schedulerIn,
                       std::shared_ptr<Tesk::Core::Util::IntervalTimers> timersIn,
                       std::shared_ptr<Tesk::Core::ITimeProvider> timeIn, Record<Scripts::Data::TaskState> taskStateIn,
                       Record<Data::PlayerState> playerStateIn, Record<Data::CraftingState> craftingStateIn,
                       Record<Scripts::Data::MergeGridState> gridStateIn, std::shared_ptr<TaskDataAssets> tasksIn,
                       std::shared_ptr<TaskRegistry> registryIn, std::shared_ptr<TaskProgressionTracker> progressionIn,
                       std::shared_ptr<StoryDataCache> storyCacheIn, std::shared_ptr<IStoryDataLoader> storyIn,
                       std::shared_ptr<Orders::IRequirementsChecker> checkerIn,
                       std::shared_ptr<Orders::IRequirementsProcessor> processorIn,
                       Di::All<Rewards::RewardGranter> grantersIn, std::shared_ptr<DialogPlayer> dialogPlayerIn,
                       std::shared_ptr<GameData> gameDataIn, std::shared_ptr<IRandomSource> randomIn,
                       std::shared_ptr<Rewards::RewardLedger> ledgerIn,
                       std::shared_ptr<Rewards::RewardLanding> landingIn,
                       std::shared_ptr<Commands::ISendAnalyticsCommand> analyticsIn,
                       Di::Optional<TaskRequirementOverrideData> overridesIn,
                       Di::Optional<Tesk::Core::Util::Locale::ILocalizedTextProvider> textsIn,
                       Di::Optional<AdventureConfig> adventuresIn, Di::Optional<Board::MergeArea> boardIn,
                       Di::Optional<Engine::UiSystem> uiIn, Di::Optional<Tesk::Core::Save::ISaveCommits> commitsIn,
                       Di::Optional<Rewards::ITileParticles> particlesIn, Di::Optional<TaskFocusMode> focusIn)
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
          focus(std::move(focusIn)) {}

    std::shared_ptr<Di::SignalBus> signals;
    std::shared_ptr<Async::Scheduler> scheduler;
    std::shared_ptr<Tesk::Core::Util::IntervalTimers> timers;
    std::shared_ptr<Tesk::Core::ITimeProvider> time;
    Record<Scripts::Data::TaskState> taskState;
    Record<Data::PlayerState> playerState;
    Record<Data::CraftingState> craftingState;
    Record<Scripts::Data::MergeGridState> gridState;
    std::shared_ptr<TaskDataAssets> tasks;
    std::shared_ptr<TaskRegistry> registry;
    std::shared_ptr<TaskProgressionTracker> progression;
    std::shared_ptr<StoryDataCache> storyCache;
    std::shared_ptr<IStoryDataLoader> story;
    std::shared_ptr<Orders::IRequirementsChecker> checker;
    std::shared_ptr<Orders::IRequirementsProcessor> processor;
    Di::All<Rewards::RewardGranter> granters;
    std::shared_ptr<DialogPlayer> dialogPlayer;
    std::shared_ptr<GameData> gameData;
    std::shared_ptr<IRandomSource> random;
    std::shared_ptr<Rewards::RewardLedger> ledger;
    std::shared_ptr<Rewards::RewardLanding> landing;
    std::shared_ptr<Commands::ISendAnalyticsCommand> analytics;
    Di::Optional<TaskRequirementOverrideData> overrides;
    Di::Optional<Tesk::Core::Util::Locale::ILocalizedTextProvider> texts;
    Di::Optional<AdventureConfig> adventures;
    Di::Optional<Board::MergeArea> board;
    Di::Optional<Engine::UiSystem> ui;
    Di::Optional<Tesk::Core::Save::ISaveCommits> commits;
    Di::Optional<Rewards::ITileParticles> particles;
    Di::Optional<TaskFocusMode> focus;
};

}  // namespace Pebblefen::Tasks
