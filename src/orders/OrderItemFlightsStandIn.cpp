#include "orders/OrderItemFlightsStandIn.h"

#include "board/IMergeTile.h"
#include "board/MergeGrid.h"
#include "orders/OrderItemCollection.h"
#include "orders/OrderRequirementCompletionTracker.h"
#include "orders/OrderSignals.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Component.h"
#include "producers/storage/MergeStorage.h"

namespace Pebblefen::Orders {

OrderItemFlightsStandIn::OrderItemFlightsStandIn(std::shared_ptr<Di::SignalBus> signals,
                                                 std::shared_ptr<Board::MergeGrid> board,
                                                 std::shared_ptr<Producers::MergeStorage> storage,
                                                 std::shared_ptr<OrderRequirementCompletionTracker> tracker)
    : signals_(std::move(signals)),
      board_(std::move(board)),
      storage_(std::move(storage)),
      tracker_(std::move(tracker)) {}

Async::Task<int> OrderItemFlightsStandIn::AnimateCollectOrderItems(const Data::MerchantOrderData& order,
                                                                   float duration) {
    const std::vector<int> completed = tracker_->RequirementsCompleted(order.UniqueId, order.RequirementList);
    const auto flights = OrderItemCollection::Plan(order, completed, board_->Tiles(), *storage_);
    for (const auto& flight : flights) {
        CollectTaskItemSignal signal;
        if (flight.Cell)
            if (auto it = board_->Tiles().find(*flight.Cell); it != board_->Tiles().end())
                if (auto* component = dynamic_cast<Engine::Component*>(it->second.get()))
                    signal.Item = component->Owner();
        signal.AnimationDuration = duration;
        signal.SpawnRewardParticles = flight.Last;
        signal.Index = flight.Index;
        signal.OrderData = order;
        signals_->Fire(signal);
    }
    co_return static_cast<int>(flights.size());
}

}  // namespace Pebblefen::Orders
