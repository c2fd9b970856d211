#pragma once
// Starts the timed unlock of a locked producer tile (a chest): Unlocking from now, written to the
// board record at once, and the information panel shows the unlocking view.
#include <memory>

#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"

namespace Di {
class SignalBus;
}
namespace Tesk::Core {
class ITimeProvider;
}
namespace Pebblefen::Commands {
class ISendAnalyticsCommand;
}

namespace Pebblefen::Board {

class IMergeTile;
class MergeGrid;
class MergeInfoPanel;
template <class T>
class Later;

class StartUnlockTileCommand {
public:
    struct Signal {
        std::shared_ptr<IMergeTile> SelectedTile;
    };

    using Deps = Di::Deps<Di::SignalBus, Tesk::Core::ITimeProvider, Commands::ISendAnalyticsCommand, Later<MergeGrid>,
                          Later<MergeInfoPanel>>;
    StartUnlockTileCommand(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Tesk::Core::ITimeProvider> time,
                           std::shared_ptr<Commands::ISendAnalyticsCommand> analytics,
                           std::shared_ptr<Later<MergeGrid>> board, std::shared_ptr<Later<MergeInfoPanel>> panel);

    void Invoke(const Signal& signal);

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Tesk::Core::ITimeProvider> time_;
    std::shared_ptr<Commands::ISendAnalyticsCommand> analytics_;
    std::shared_ptr<Later<MergeGrid>> board_;
    std::shared_ptr<Later<MergeInfoPanel>> panel_;
    Di::Subscription subscription_;
};

}  // namespace Pebblefen::Board
