#pragma once
// Once a second of game time, tells its listeners (the card strip, the tutorial's board hint)
// which island-task cards can be completed now, whether or not anything changed since the last
// time. Without a task registry no card is ever ready.
#include <cstdint>
#include <memory>
#include <vector>

#include "orders/cards/ITaskCards.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Framework::Core {
class IntervalTimers;
}  // namespace Pebblefen::Framework::Core

namespace Pebblefen::Tasks {

class RequirementsMetForAnyTaskNotifier final : public Di::IInitializable, public Di::IDisposable {
public:
    struct Signal {
        bool AreTaskRequirementsMet = false;
        Orders::ITaskCards::CardList ChangedTasks;
    };

    using Deps = Di::Deps<Di::SignalBus, Framework::Core::IntervalTimers, Orders::ITaskCards>;
    RequirementsMetForAnyTaskNotifier(std::shared_ptr<Di::SignalBus> signals,
                                      std::shared_ptr<Framework::Core::IntervalTimers> timers,
                                      std::shared_ptr<Orders::ITaskCards> taskRegistry);
    ~RequirementsMetForAnyTaskNotifier() override;

    // Starts the one-second notification (the game's looped one-second timer).
    void Initialize() override;
    void Dispose() override;
    void Notify();

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Framework::Core::IntervalTimers> timers_;
    std::shared_ptr<Orders::ITaskCards> taskRegistry_;
    std::uint64_t notificationTimer_ = 0;
    Signal notifySignal_;
};

}  // namespace Pebblefen::Tasks
