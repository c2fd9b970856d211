#pragma once
// Once per world load: compares the producers the player earned (the starting four chains and
// the tile rewards of the story's tasks) with the producers the player owns (board, storage,
// retired producers, the main board's reward queue), reports every difference as an error event
// and, unless "AutoRepairProducers" is off, gives back what is missing and takes away one
// surplus producer.
//
// The comparison is per producer chain on the sum of 2^level over its items: a merge keeps the
// sum, so earned and owned agree however the player merged, and a difference of 2^n is one
// producer of level n. Types owned but never earned are not compared. At most one surplus
// producer is removed per load (a stored one before one on the board); what a repair changed
// shows in the next load's comparison.
//
// Without story data (a game without the island's story) there is nothing to compare against
// and it does not run.
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "board/Later.h"
#include "data/TileType.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"

namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Data {
class IDataLoader;
class IStoryDataLoader;
struct TileConfigData;
class MergeGridState;
class TaskState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Core {
class IServerSettings;
class ISendAnalyticsCommand;
}  // namespace Pebblefen::Core

namespace Pebblefen::Board {

class MergeGrid;
class RewardQueueCommand;

class ProducerValidator final : public Di::IInitializable {
public:
    using Producer = std::pair<Data::TileType, int>;
    using Sums = std::map<Data::TileType, long long>;
    using Levels = std::map<Data::TileType, int>;
    struct Result {
        Levels Missing;
        Levels Surplus;
    };

    using Deps =
        Di::Deps<Framework::Data::ISaveManager<Data::MergeGridState>, Framework::Data::ISaveManager<Data::TaskState>,
                 Data::IDataLoader, Di::Optional<Data::IStoryDataLoader>, Later<MergeGrid>, RewardQueueCommand,
                 Core::IServerSettings, Core::ISendAnalyticsCommand>;
    ProducerValidator(std::shared_ptr<Framework::Data::ISaveManager<Data::MergeGridState>> gridState,
                      std::shared_ptr<Framework::Data::ISaveManager<Data::TaskState>> taskState,
                      std::shared_ptr<Data::IDataLoader> dataLoader, Di::Optional<Data::IStoryDataLoader> story,
                      std::shared_ptr<Later<MergeGrid>> board, std::shared_ptr<RewardQueueCommand> rewardQueue,
                      std::shared_ptr<Core::IServerSettings> settings,
                      std::shared_ptr<Core::ISendAnalyticsCommand> analytics);

    // Validates, then marks the check done.
    void Initialize() override;
    bool HasValidated() const { return hasValidated_; }

    // The comparison alone, without reports or repairs.
    Result FindMissingProducers() const;
    void Validate();

    // The producers the player earned and owns, as (type, level).
    std::vector<Producer> Earned() const;
    std::vector<Producer> Owned() const;
    // Sum of 2^level per type.
    static Sums SumOf(const std::vector<Producer>& producers);
    // The base-2 logarithm of the sum, truncated (the largest power of two it holds).
    static int LevelOf(long long sum);
    static Result Compare(const Sums& earned, const Sums& owned);
    // The starting producers every player has.
    static const std::vector<Producer>& StartingProducers();

private:
    void Repair(const Result& result);

    std::shared_ptr<Framework::Data::ISaveManager<Data::MergeGridState>> gridState_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::TaskState>> taskState_;
    std::shared_ptr<Data::IDataLoader> dataLoader_;
    std::shared_ptr<Data::IStoryDataLoader> story_;
    std::shared_ptr<Later<MergeGrid>> board_;
    std::shared_ptr<RewardQueueCommand> rewardQueue_;
    std::shared_ptr<Core::IServerSettings> settings_;
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_;
    bool hasValidated_ = false;
};

}  // namespace Pebblefen::Board
