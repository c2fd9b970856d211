#pragma once
// A board command that changes one tile for gems (a trap cleared, an unlock finished): the
// payment through the wallet and the change are written in one commit; with too few gems the gem
// shop opens and the tile stays as it was. After the change the tile is redrawn, its entry
// recorded and the board record written at once, and the information panel shows the tile again.
// A tile the board no longer holds when the payment is through is left alone.
//
// A command names its payment's reason and whether a price below 1 is free, says which tiles it
// takes and makes its change (with its log line and analytics event), and routes its signal:
//
//   class ClearTrappedTileCommand : public GemTileCommand {
//       bool Takes(IMergeTile& tile) const override { ... }
//       void Change(IMergeTile& tile, int gemCost) override { tile.SetIsTrapped(false); }
//   };
#include <memory>

#include "board/BoardCommandSupport.h"
#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"

namespace Di {
class SignalBus;
}  // namespace Di
namespace Pebblefen::Framework::Data {
class ISaveCommits;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Core {
class ISendAnalyticsCommand;
}  // namespace Pebblefen::Core

namespace Pebblefen::Board {

class IMergeTile;
class MergeGrid;
class MergeInfoPanel;
template <class T>
class Later;

class GemTileCommand {
public:
    using Deps = Di::Deps<Di::SignalBus, Core::ISendAnalyticsCommand, Later<MergeGrid>, Later<MergeInfoPanel>,
                          Di::Optional<Framework::Data::ISaveCommits>>;
    virtual ~GemTileCommand() = default;
    GemTileCommand(const GemTileCommand&) = delete;
    GemTileCommand& operator=(const GemTileCommand&) = delete;

    // Pays `gemCost` for the change of `tile` and makes it; nothing for a tile the command does not
    // take.
    void Invoke(const std::shared_ptr<IMergeTile>& tile, int gemCost);

protected:
    GemTileCommand(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Core::ISendAnalyticsCommand> analytics,
                   std::shared_ptr<Later<MergeGrid>> board, std::shared_ptr<Later<MergeInfoPanel>> panel,
                   std::shared_ptr<Framework::Data::ISaveCommits> commits, const char* reason, PriceBelowOne belowOne);

    Di::SignalBus& Signals() { return *signals_; }
    Core::ISendAnalyticsCommand& Analytics() { return *analytics_; }

    // The command's own signal, routed to Invoke.
    Di::Subscription subscription_;

private:
    // Whether the tile can take the change at all (asked before the payment).
    virtual bool Takes(IMergeTile&) const { return true; }
    // The change, paid for, of a tile still on the board.
    virtual void Change(IMergeTile& tile, int gemCost) = 0;
    void Finish(const std::shared_ptr<IMergeTile>& tile, int gemCost);

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_;
    std::shared_ptr<Later<MergeGrid>> board_;
    std::shared_ptr<Later<MergeInfoPanel>> panel_;
    std::shared_ptr<Framework::Data::ISaveCommits> commits_;
    const char* reason_;
    PriceBelowOne belowOne_;
};

}  // namespace Pebblefen::Board
