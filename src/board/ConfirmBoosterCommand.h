#pragma once
// Asks the player to confirm a booster (scissors, merge mirror) before it is used on an item: a
// yes/no question popup. The answer comes later; Invoke resumes with true for yes.
#include <memory>

#include "data/TileType.h"
#include "platform/async/Task.h"
#include "platform/di/Deps.h"

namespace Async {
class Scheduler;
}
namespace Di {
class SignalBus;
}

namespace Pebblefen::Board {

class ConfirmBoosterCommand {
public:
    using Deps = Di::Deps<Di::SignalBus, Async::Scheduler>;
    ConfirmBoosterCommand(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Async::Scheduler> scheduler);

    // False at once when no question popup can be shown.
    Async::Task<bool> Invoke(TileType boosterType, TileType targetType, int targetLevel);

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Async::Scheduler> scheduler_;
};

}  // namespace Pebblefen::Board
