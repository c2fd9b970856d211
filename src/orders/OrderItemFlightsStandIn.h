#pragma once
// Until the board effects fly a served order's items into the strip: every planned flight arrives
// at once. Each is still announced (CollectTaskItemSignal, with the board tile's object, none for
// a stored copy), so whatever hears the flights sees the plan.
#include <memory>

#include "orders/IOrderItemFlights.h"
#include "platform/di/Deps.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Board {
class MergeGrid;
}  // namespace Pebblefen::Board
namespace Pebblefen::Producers {
class MergeStorage;
}  // namespace Pebblefen::Producers

namespace Pebblefen::Orders {

class OrderRequirementCompletionTracker;

class OrderItemFlightsStandIn final : public IOrderItemFlights {
public:
    using Interfaces = Di::Interfaces<IOrderItemFlights>;
    using Deps = Di::Deps<Di::SignalBus, Board::MergeGrid, Producers::MergeStorage, OrderRequirementCompletionTracker>;
    OrderItemFlightsStandIn(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Board::MergeGrid> board,
                            std::shared_ptr<Producers::MergeStorage> storage,
                            std::shared_ptr<OrderRequirementCompletionTracker> tracker);

    Async::Task<int> AnimateCollectOrderItems(const Data::MerchantOrderData& order, float duration) override;

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Board::MergeGrid> board_;
    std::shared_ptr<Producers::MergeStorage> storage_;
    std::shared_ptr<OrderRequirementCompletionTracker> tracker_;
};

}  // namespace Pebblefen::Orders
