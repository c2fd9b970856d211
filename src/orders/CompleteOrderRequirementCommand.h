#pragma once
// The hand-in of one item dropped on an order's card: whether the card takes it, and recording
// it. When the item completes the order, the order's completion starts (CompleteOrderSignal); the
// handed-in items stay recorded until the completion has paid the order and removed it, so a stop
// in between leaves an order that is still fully handed in, never one whose items are gone unpaid.
#include <memory>

#include "data/TaskRequirement.h"
#include "platform/di/Deps.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Core {
class ISendAnalyticsCommand;
}  // namespace Pebblefen::Core

namespace Pebblefen::Orders {

class OrderRequirementCompletionTracker;
class TaskCardInfo;

class CompleteOrderRequirementCommand final {
public:
    using Deps = Di::Deps<OrderRequirementCompletionTracker, Di::SignalBus, Core::ISendAnalyticsCommand>;
    CompleteOrderRequirementCommand(std::shared_ptr<OrderRequirementCompletionTracker> tracker,
                                    std::shared_ptr<Di::SignalBus> signals,
                                    std::shared_ptr<Core::ISendAnalyticsCommand> analytics);

    // One more item may be handed in for the card's requirement at `index` (false for a card
    // that is no order, or an index outside its requirements).
    bool CanComplete(const TaskCardInfo& card, const Data::TaskRequirement& requirement, int index);
    // Records the item (saved at once), reports it, and starts the order's completion once every
    // requirement is covered. Throws std::invalid_argument for a card that is no order.
    void CompleteRequirement(const TaskCardInfo& card, Data::TileType type, int level);

private:
    std::shared_ptr<OrderRequirementCompletionTracker> tracker_;
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_;
};

}  // namespace Pebblefen::Orders
