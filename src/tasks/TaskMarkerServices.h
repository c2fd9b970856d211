#pragma once
// What every task marker uses, in one place: the island's install injects it into each marker of
// the scene. Bound in the island's container, so it reaches the services of every level above.
#include <memory>

#include "data/framework/ISaveManager.h"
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
namespace Pebblefen {
class AdventureConfig;
class GameData;
class IRandomSource;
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
    using Deps = Di::Deps<Di::SignalBus, Async::Scheduler, Tesk::Core::Util::IntervalTimers, Tesk::Core::ITimeProvider,
                          Tesk::Core::Save::ISaveManager<Scripts::Data::TaskState>,
                          Tesk::Core::Save::ISaveManager<Data::PlayerState>,
                          Tesk::Core::Save::ISaveManager<Data::CraftingState>,
                          Tesk::Core::Save::ISaveManager<Scripts::Data::MergeGridState>, TaskDataAssets, TaskRegistry,
                          TaskProgressionTracker, StoryDataCache, IStoryDataLoader, Orders::IRequirementsChecker,
                          Orders::IRequirementsProcessor, Di::All<Rewards::RewardGranter>, DialogPlayer, GameData,
                          IRandomSource, Rewards::RewardLedger, Rewards::RewardLanding, Commands::ISendAnalyticsCommand,
                          Di::Optional<TaskRequirementOverrideData>,
                          Di::Optional<Tesk::Core::Util::Locale::ILocalizedTextProvider>, Di::Optional<AdventureConfig>,
                          Di::Optional<Board::MergeArea>, Di::Optional<Engine::UiSystem>,
                          Di::Optional<Tesk::Core::Save::ISaveCommits>, Di::Optional<Rewards::ITileParticles>,
                          Di::Optional<TaskFocusMode>>;

    TaskMarkerServices(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Async::Scheduler> scheduler,
                       std::shared_ptr<Tesk::Core::Util::IntervalTimers> timers,
                       std::shared_ptr<Tesk::Core::ITimeProvider> time, Record<Scripts::Data::TaskState> taskState,
                       Record<Data::PlayerState> playerState, Record<Data::CraftingState> craftingState,
                       Record<Scripts::Data::MergeGridState> gridState, std::shared_ptr<TaskDataAssets> tasks,
                       std::shared_ptr<TaskRegistry> registry, std::shared_ptr<TaskProgressionTracker> progression,
                       std::shared_ptr<StoryDataCache> storyCache, std::shared_ptr<IStoryDataLoader> story,
                       std::shared_ptr<Orders::IRequirementsChecker> checker,
                       std::shared_ptr<Orders::IRequirementsProcessor> processor, Di::All<Rewards::RewardGranter> granters,
                       std::shared_ptr<DialogPlayer> dialogPlayer, std::shared_ptr<GameData> gameData,
                       std::shared_ptr<IRandomSource> random, std::shared_ptr<Rewards::RewardLedger> ledger,
                       std::shared_ptr<Rewards::RewardLanding> landing,
                       std::shared_ptr<Commands::ISendAnalyticsCommand> analytics,
                       Di::Optional<TaskRequirementOverrideData> overrides,
                       Di::Optional<Tesk::Core::Util::Locale::ILocalizedTextProvider> texts,
                       Di::Optional<AdventureConfig> adventures, Di::Optional<Board::MergeArea> board,
                       Di::Optional<Engine::UiSystem> ui, Di::Optional<Tesk::Core::Save::ISaveCommits> commits,
                       Di::Optional<Rewards::ITileParticles> particles, Di::Optional<TaskFocusMode> focus)
        : signals(std::move(signals)),
          scheduler(std::move(scheduler)),
          timers(std::move(timers)),
          time(std::move(time)),
          taskState(std::move(taskState)),
          playerState(std::move(playerState)),
          craftingState(std::move(craftingState)),
          gridState(std::move(gridState)),
          tasks(std::move(tasks)),
          registry(std::move(registry)),
          progression(std::move(progression)),
          storyCache(std::move(storyCache)),
          story(std::move(story)),
          checker(std::move(checker)),
          processor(std::move(processor)),
          granters(std::move(granters)),
          dialogPlayer(std::move(dialogPlayer)),
          gameData(std::move(gameData)),
          random(std::move(random)),
          ledger(std::move(ledger)),
          landing(std::move(landing)),
          analytics(std::move(analytics)),
          overrides(std::move(overrides)),
          texts(std::move(texts)),
          adventures(std::move(adventures)),
          board(std::move(board)),
          ui(std::move(ui)),
          commits(std::move(commits)),
          particles(std::move(particles)),
          focus(std::move(focus)) {}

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
