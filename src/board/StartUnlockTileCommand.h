#pragma once
// Starts the timed unlock of a locked producer tile (a chest): Unlocking from now, written to the
// board record at once, and the information panel shows the unlocking view.
#include <memory>

#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Framework::Core {
class ITimeProvider;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Core {
class ISendAnalyticsCommand;
}  // namespace Pebblefen::Core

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

    using Deps = Di::Deps<Di::SignalBus, Framework::Core::ITimeProvider, Core::ISendAnalyticsCommand, Later<MergeGrid>,
                          Later<MergeInfoPanel>>;
    StartUnlockTileCommand(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Framework::Core::ITimeProvider> time,
                           std::shared_ptr<Core::ISendAnalyticsCommand> analytics,
                           std::shared_ptr<Later<MergeGrid>> board, std::shared_ptr<Later<MergeInfoPanel>> panel);

    void Invoke(const Signal& signal);

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Framework::Core::ITimeProvider> time_;
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_;
    std::shared_ptr<Later<MergeGrid>> board_;
    std::shared_ptr<Later<MergeInfoPanel>> panel_;
    Di::Subscription subscription_;
};

}  // namespace Pebblefen::Board
