#pragma once
// The flights of a served order's missing items into its card. For each requirement the plan
// (OrderItemCollection) covers, CollectTaskItemSignal sends the item to its slot of the card,
// where the strip flies it: a board tile's own object, or, for a copy taken from storage, a
// pooled item sprite that appears at the lower left of the screen and goes back to its pool when
// it arrives. It completes at once with how many flights it sent; the serve waits for them.
#include <memory>

#include "orders/IOrderItemFlights.h"
#include "platform/di/Deps.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Board {
class MergeGrid;
}
namespace Pebblefen::Producers {
class MergeStorage;
}
namespace Pebblefen::Rewards {
class ITileParticles;
}

namespace Pebblefen::Orders {

class OrderRequirementCompletionTracker;

class OrderItemFlights final : public IOrderItemFlights {
public:
    // Where a stored copy appears: pixels from the screen's bottom-left corner.
    static constexpr float StoredCopyCorner = 100;
    static constexpr float StoredCopyScale = 1.5f;

    using Interfaces = Di::Interfaces<IOrderItemFlights>;
    using Deps = Di::Deps<Di::SignalBus, Board::MergeGrid, Producers::MergeStorage, OrderRequirementCompletionTracker,
                          Di::Optional<Rewards::ITileParticles>>;
    OrderItemFlights(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Board::MergeGrid> board,
                     std::shared_ptr<Producers::MergeStorage> storage,
                     std::shared_ptr<OrderRequirementCompletionTracker> tracker,
                     Di::Optional<Rewards::ITileParticles> particles = {});

    Async::Task<int> AnimateCollectOrderItems(const Data::MerchantOrderData& order, float duration) override;

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Board::MergeGrid> board_;
    std::shared_ptr<Producers::MergeStorage> storage_;
    std::shared_ptr<OrderRequirementCompletionTracker> tracker_;
    std::shared_ptr<Rewards::ITileParticles> particles_;
};

}  // namespace Pebblefen::Orders
