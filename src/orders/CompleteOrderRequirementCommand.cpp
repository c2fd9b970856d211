/*
 * Checks and records single-item hand-ins against an order card. The card supplies the order id
 * and the requirements, while the shared tracker holds the counts, so both methods read the same
 * progress. A hand-in that covers the last requirement leads on to the order's completion through
 * the signal bus.
 */
#include "orders/CompleteOrderRequirementCommand.h"

#include <stdexcept>

#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "orders/OrderRequirementCompletionTracker.h"
#include "orders/OrderSignals.h"
#include "orders/cards/TaskCardInfo.h"
#include "platform/di/SignalBus.h"

namespace Pebblefen::Orders {

CompleteOrderRequirementCommand::CompleteOrderRequirementCommand(
    std::shared_ptr<OrderRequirementCompletionTracker> tracker, std::shared_ptr<Di::SignalBus> signals,
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics)
    : tracker_(std::move(tracker)), signals_(std::move(signals)), analytics_(std::move(analytics)) {}

// A requirement for 3 items accepts another at a count of 2 and refuses it at 3. The count is
// picked by index but the quantity comes from the requirement argument, so both must describe the
// same entry of the card.
bool CompleteOrderRequirementCommand::CanComplete(const TaskCardInfo& card, const Data::TaskRequirement& requirement,
                                                  int index) {
    const OrderWrapper* order = card.Order();
    if (!order) return false;
    const auto& requirements = card.RequirementList();
    if (index < 0 || index >= static_cast<int>(requirements.size())) return false;
    const auto& counts = tracker_->RequirementsCompleted(order->Order.UniqueId, requirements);
    return counts[static_cast<std::size_t>(index)] < requirement.QtyNeeded();
}

// CanComplete is not consulted here, so callers ask it first.
void CompleteOrderRequirementCommand::CompleteRequirement(const TaskCardInfo& card, Data::TileType type, int level) {
    const OrderWrapper* order = card.Order();
    if (!order) throw std::invalid_argument("Items are handed in to order cards only");
    const std::string& id = order->Order.UniqueId;
    // Recorded before the report, so that RequirementsCompleted counts this item too.
    tracker_->AddTile(id, type, level);
    analytics_->Invoke(Core::PebblefenEvents::OrderAction,
                       {{"Id", id},
                        {"Type", order->Order.IsSocial ? "Social" : "Inventory"},
                        {"Reason", "PartiallyCompleted"},
                        {"RequirementCompletionType", Data::ToString(type)},
                        {"RequirementCompletionLevel", std::to_string(level)},
                        {"RequirementsCompleted", std::to_string(tracker_->GetAddedTilesCount(id))}});
    if (!tracker_->AreAllRequirementsCompleted(id, card.RequirementList())) return;
    const OrderWrapper completed = *order;  // the card may go while the completion starts
    signals_->Fire(CompleteOrderRequirementSignal{});
    signals_->Fire(CompleteOrderSignal{completed});
}

}  // namespace Pebblefen::Orders
