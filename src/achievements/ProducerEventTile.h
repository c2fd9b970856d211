#pragma once
// Whether a producer also drops the producer-tile event's tile after a production: the kind is
// open for the player, an event of it runs with a producer-tile kind, its free track is not all
// claimed, and a draw in [0, 1] is not above "ProducerEventTileSpawnChance". The tile comes at
// level 0, at most its chain's last level. Keeps no state: every production asks anew.
#include <memory>

#include "achievements/AchievementEventTile.h"
#include "board/IProducerEventTile.h"

namespace Engine {
class IRandomSource;
}
namespace Pebblefen::Framework::Core {
class ITimeProvider;
}
namespace Pebblefen::Board {
class IBoardSettings;
}
namespace Pebblefen::Data {
class IDataLoader;
}

namespace Pebblefen::Achievements {

class AchievementSetCache;
class AchievementTracker;
class IAchievementEventEnabled;

class ProducerEventTile final : public AchievementEventTile, public Board::IProducerEventTile {
public:
    using Interfaces = Di::Interfaces<Board::IProducerEventTile>;
    using Deps =
        Di::Deps<Di::SignalBus, Producers::MergeStorage, Board::Later<Board::MergeGrid>, Board::RewardQueueCommand,
                 IAchievementEventEnabled, AchievementSetCache, Framework::Core::ITimeProvider, Board::IBoardSettings,
                 AchievementTracker, Data::IDataLoader, Engine::IRandomSource>;
    ProducerEventTile(std::shared_ptr<Di::SignalBus> signalBus, std::shared_ptr<Producers::MergeStorage> mergeStorage,
                      std::shared_ptr<Board::Later<Board::MergeGrid>> mergeGrid,
                      std::shared_ptr<Board::RewardQueueCommand> rewardQueueCommand,
                      std::shared_ptr<IAchievementEventEnabled> eventEnabled,
                      std::shared_ptr<AchievementSetCache> achievementSet,
                      std::shared_ptr<Framework::Core::ITimeProvider> timeProvider,
                      std::shared_ptr<Board::IBoardSettings> serverSettings,
                      std::shared_ptr<AchievementTracker> achievementTracker,
                      std::shared_ptr<Data::IDataLoader> dataLoader, std::shared_ptr<Engine::IRandomSource> random);

    bool ShouldProduceTile(Data::TileType& type, int& level, int& maxLevel) override;

private:
    std::shared_ptr<IAchievementEventEnabled> eventEnabled_;
    std::shared_ptr<AchievementSetCache> achievementSet_;
    std::shared_ptr<Framework::Core::ITimeProvider> timeProvider_;
    std::shared_ptr<Board::IBoardSettings> serverSettings_;
    std::shared_ptr<AchievementTracker> achievementTracker_;
    std::shared_ptr<Data::IDataLoader> dataLoader_;
    std::shared_ptr<Engine::IRandomSource> random_;
};

}  // namespace Pebblefen::Achievements
