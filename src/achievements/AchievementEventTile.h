#pragma once
// The board tiles of the tile events: when an event of a tile kind is cleared, every tile of
// every kind that belongs to that event kind goes, from the board, from item storage and from
// the reward queue (not only the ended event's own kind). A hand-over to a bonus event keeps
// them. Removing twice finds nothing the second time.
//
//   ProducerTile    -> ProducerEventTile (5001) and the named kinds 6000-6999
//   RewardTrackTile -> RewardTrackTile (5002) and the named kinds 7000-7999
#include <map>
#include <memory>
#include <vector>

#include "board/Later.h"
#include "board/RewardQueueCommand.h"
#include "data/AchievementData.h"
#include "data/TileType.h"
#include "platform/di/Deps.h"
#include "platform/di/SignalBus.h"
#include "platform/di/Subscription.h"
#include "producers/storage/MergeStorage.h"

namespace Pebblefen::Board {
class MergeGrid;
}

namespace Pebblefen::Achievements {

struct AchievementEventClearedSignal;

class AchievementEventTile {
public:
    using Deps =
        Di::Deps<Di::SignalBus, Producers::MergeStorage, Board::Later<Board::MergeGrid>, Board::RewardQueueCommand>;
    AchievementEventTile(std::shared_ptr<Di::SignalBus> signalBus,
                         std::shared_ptr<Producers::MergeStorage> mergeStorage,
                         std::shared_ptr<Board::Later<Board::MergeGrid>> mergeGrid,
                         std::shared_ptr<Board::RewardQueueCommand> rewardQueueCommand);
    virtual ~AchievementEventTile();
    AchievementEventTile(const AchievementEventTile&) = delete;
    AchievementEventTile& operator=(const AchievementEventTile&) = delete;

    // The tile kinds of an event kind (empty for kinds without tiles).
    const std::vector<Data::TileType>& TileTypesOf(Data::AchievementEventType eventType) const;
    // Every named member of the tile kinds that the predicate holds for, in number order.
    static std::vector<Data::TileType> NamedTileTypes(bool (*predicate)(Data::TileType));

    void OnAchievementEventCleared(const AchievementEventClearedSignal& signal);

private:
    std::shared_ptr<Di::SignalBus> signalBus_;
    std::shared_ptr<Producers::MergeStorage> mergeStorage_;
    std::shared_ptr<Board::Later<Board::MergeGrid>> mergeGrid_;
    std::shared_ptr<Board::RewardQueueCommand> rewardQueueCommand_;
    std::map<Data::AchievementEventType, std::vector<Data::TileType>> rewardTileTypes_;
    Di::Subscription cleared_;
};

}  // namespace Pebblefen::Achievements
