#pragma once
// Frees a trapped tile for gems ("Clear Item Trap"; a price of 0 is paid through the gem command
// too). The cleared trap is recorded in the board record and written at once, in one commit with
// the gems. The information panel does not offer it yet (the board's slime clean-up frees traps).
#include <memory>

#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"

namespace Di {
class SignalBus;
}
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

class ClearTrappedTileCommand {
public:
    static constexpr const char* Reason = "Clear Item Trap";
    struct Signal {
        int GemCost = 0;
        std::shared_ptr<IMergeTile> SelectedTile;
    };

    using Deps = Di::Deps<Di::SignalBus, Core::ISendAnalyticsCommand, Later<MergeGrid>, Later<MergeInfoPanel>,
                          Di::Optional<Framework::Data::ISaveCommits>>;
    ClearTrappedTileCommand(std::shared_ptr<Di::SignalBus> signals,
                            std::shared_ptr<Core::ISendAnalyticsCommand> analytics,
                            std::shared_ptr<Later<MergeGrid>> board, std::shared_ptr<Later<MergeInfoPanel>> panel,
                            Di::Optional<Framework::Data::ISaveCommits> commits = {});

    void Invoke(const Signal& signal) { Invoke(signal.SelectedTile, signal.GemCost); }
    void Invoke(const std::shared_ptr<IMergeTile>& tile, int gemCost);

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_;
    std::shared_ptr<Later<MergeGrid>> board_;
    std::shared_ptr<Later<MergeInfoPanel>> panel_;
    std::shared_ptr<Framework::Data::ISaveCommits> commits_;
    Di::Subscription subscription_;
};

}  // namespace Pebblefen::Board
