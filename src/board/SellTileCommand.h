#pragma once
// Sells a board tile for coins (CostCalculator::CalculateSellPrice): the coins are credited at
// the sale, in one write with the tile's removal, and the balance bar keeps its old figure under a
// display hold until the coin effect has landed (or its 60 s run out). A price of 0 only plays
// the explosion. The information panel then offers the undo.
#include <cstdint>
#include <memory>
#include <string>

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
class RewardHistory;
}  // namespace Pebblefen::Rewards

namespace Pebblefen::Board {

class IMergeTile;
class MergeGrid;
class MergeGridVfx;
class MergeInfoPanel;
template <class T>
class Later;

class SellTileCommand {
public:
    static constexpr const char* Reason = "Sell Tile";
    struct Signal {
        std::shared_ptr<IMergeTile> SelectedTile;
    };

    using Deps = Di::Deps<Di::SignalBus, Rewards::CurrencyTracker, Framework::Data::ISaveManager<Data::PlayerState>,
                          Core::ISendAnalyticsCommand, Later<MergeGrid>, Later<MergeInfoPanel>, MergeGridVfx,
                          Di::Optional<Rewards::RewardHistory>, Framework::Data::ISaveCommits>;
    SellTileCommand(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Rewards::CurrencyTracker> wallet,
                    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player,
                    std::shared_ptr<Core::ISendAnalyticsCommand> analytics, std::shared_ptr<Later<MergeGrid>> board,
                    std::shared_ptr<Later<MergeInfoPanel>> panel, std::shared_ptr<MergeGridVfx> vfx = {},
                    Di::Optional<Rewards::RewardHistory> history = {},
                    std::shared_ptr<Framework::Data::ISaveCommits> commits = {});

    void Invoke(const Signal& signal) { Invoke(signal.SelectedTile); }
    void Invoke(const std::shared_ptr<IMergeTile>& tile);

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Rewards::CurrencyTracker> wallet_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player_;
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_;
    std::shared_ptr<Later<MergeGrid>> board_;
    std::shared_ptr<Later<MergeInfoPanel>> panel_;
    std::shared_ptr<MergeGridVfx> vfx_;
    std::shared_ptr<Rewards::RewardHistory> history_;
    std::shared_ptr<Framework::Data::ISaveCommits> commits_;
    Di::Subscription subscription_;
    std::uint64_t sales_ = 0;  // numbers the display holds
};

}  // namespace Pebblefen::Board
