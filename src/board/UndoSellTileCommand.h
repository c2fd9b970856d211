#pragma once
// Takes a sale back: the sale's coins are taken back (the balance may go below 0 when they were
// spent) and the tile returns with its kind, level and producer state on the free cell nearest
// its former one, selected; on a full board it goes to the head of the reward queue instead
// (with its producer's seed, without the producer state). The coins and the tile are written in
// one commit.
#include <memory>
#include <optional>

#include "board/BoardCells.h"
#include "data/TileType.h"
#include "data/records/ProducerState.h"
#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
class ISaveCommits;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Core {
class ISendAnalyticsCommand;
}  // namespace Pebblefen::Core
namespace Pebblefen::Data {
class PlayerState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Rewards {
class CurrencyTracker;
}  // namespace Pebblefen::Rewards

namespace Pebblefen::Board {

class MergeGrid;
class RewardQueueCommand;
class TileEffects;
template <class T>
class Later;

class UndoSellTileCommand {
public:
    static constexpr const char* Reason = "Undo Sell tile";
    struct Signal {
        int Level = 0;
        Data::TileType Type = Data::TileType::None;
        std::optional<Data::ProducerState> ProducerState;
        Cell Position;
    };

    using Deps = Di::Deps<Di::SignalBus, Rewards::CurrencyTracker, Framework::Data::ISaveManager<Data::PlayerState>,
                          Core::ISendAnalyticsCommand, Later<MergeGrid>, RewardQueueCommand, TileEffects,
                          Framework::Data::ISaveCommits>;
    UndoSellTileCommand(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Rewards::CurrencyTracker> wallet,
                        std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player,
                        std::shared_ptr<Core::ISendAnalyticsCommand> analytics, std::shared_ptr<Later<MergeGrid>> board,
                        std::shared_ptr<RewardQueueCommand> queue, std::shared_ptr<TileEffects> effects = {},
                        std::shared_ptr<Framework::Data::ISaveCommits> commits = {});

    void Invoke(const Signal& signal) { Invoke(signal.Type, signal.Level, signal.ProducerState, signal.Position); }
    void Invoke(Data::TileType type, int level, const std::optional<Data::ProducerState>& producerState, Cell position);

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Rewards::CurrencyTracker> wallet_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player_;
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_;
    std::shared_ptr<Later<MergeGrid>> board_;
    std::shared_ptr<RewardQueueCommand> queue_;
    std::shared_ptr<TileEffects> effects_;
    std::shared_ptr<Framework::Data::ISaveCommits> commits_;
    Di::Subscription subscription_;
};

}  // namespace Pebblefen::Board
