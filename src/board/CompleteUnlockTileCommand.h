#pragma once
// Finishes a timed unlock at once: for the price the panel showed ("Rushed Item Unlock"), or
// free when that price has fallen to 0 or below. The gems and the unlocked state are written in
// one commit. With too few gems the gem shop opens and the tile keeps unlocking.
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

class CompleteUnlockTileCommand {
public:
    static constexpr const char* Reason = "Rushed Item Unlock";
    struct Signal {
        std::shared_ptr<IMergeTile> SelectedTile;
        int GemCost = 0;
    };

    using Deps = Di::Deps<Di::SignalBus, Core::ISendAnalyticsCommand, Later<MergeGrid>, Later<MergeInfoPanel>,
                          Di::Optional<Framework::Data::ISaveCommits>>;
    CompleteUnlockTileCommand(std::shared_ptr<Di::SignalBus> signals,
                              std::shared_ptr<Core::ISendAnalyticsCommand> analytics,
                              std::shared_ptr<Later<MergeGrid>> board, std::shared_ptr<Later<MergeInfoPanel>> panel,
                              Di::Optional<Framework::Data::ISaveCommits> commits = {});

    void Invoke(const Signal& signal) { Invoke(signal.SelectedTile, signal.GemCost); }
    void Invoke(const std::shared_ptr<IMergeTile>& tile, int gemCost);

private:
    void Finish(const std::shared_ptr<IMergeTile>& tile, int gemCost);

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_;
    std::shared_ptr<Later<MergeGrid>> board_;
    std::shared_ptr<Later<MergeInfoPanel>> panel_;
    std::shared_ptr<Framework::Data::ISaveCommits> commits_;
    Di::Subscription subscription_;
};

}  // namespace Pebblefen::Board
