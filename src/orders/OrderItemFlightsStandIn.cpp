// The flights of a served order's items until the board effects fly them into the strip: every
// planned flight arrives at once. Each is still announced (CollectTaskItemSignal, with the board
// tile's object, none for a stored copy), so whatever hears the flights sees the plan.
#include <memory>

#include "board/IMergeTile.h"
#include "board/MergeGrid.h"
#include "orders/IOrderItemFlights.h"
#include "orders/OrderItemCollection.h"
#include "orders/OrderRequirementCompletionTracker.h"
#include "orders/OrderSignals.h"
#include "orders/OrdersStandIns.h"
#include "platform/di/Container.h"
#include "platform/di/Deps.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Component.h"
#include "producers/storage/MergeStorage.h"

namespace Pebblefen::Orders {
namespace {

// Fires the signals in a plain loop and moves nothing itself, so the animation duration is only
// passed on to the handlers and never waited for.
class OrderItemFlightsStandIn final : public IOrderItemFlights {
public:
    using Deps = Di::Deps<Di::SignalBus, Board::MergeGrid, Producers::MergeStorage, OrderRequirementCompletionTracker>;
    // The parameters stand in the same order as the types in Deps; a change to one list needs the
    // same change in the other.
    OrderItemFlightsStandIn(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Board::MergeGrid> board,
                            std::shared_ptr<Producers::MergeStorage> storage,
                            std::shared_ptr<OrderRequirementCompletionTracker> tracker)
        : signals_(std::move(signals)),
          board_(std::move(board)),
          storage_(std::move(storage)),
          tracker_(std::move(tracker)) {}

    Async::Task<int> AnimateCollectOrderItems(const Data::MerchantOrderData& order, float duration) override {
        // A copy again: the tracker's returned list is overwritten by its next count.
        const std::vector<int> completed = tracker_->RequirementsCompleted(order.UniqueId, order.RequirementList);
        const auto flights = OrderItemCollection::Plan(order, completed, board_->Tiles(), *storage_);
        for (const auto& flight : flights) {
            CollectTaskItemSignal signal;
            // A flight without a cell skips this lookup, as does a cell whose tile has gone since
            // the plan was made. Handlers of the signal must therefore accept one without an item.
            if (flight.Cell)
                if (auto it = board_->Tiles().find(*flight.Cell); it != board_->Tiles().end())
                    if (auto* component = dynamic_cast<Engine::Component*>(it->second.get()))
                        signal.Item = component->Owner();
            signal.AnimationDuration = duration;
            // True for one flight at most, and for none when some requirement has neither a flight
            // nor enough handed-in items.
            signal.SpawnRewardParticles = flight.Last;
            signal.Index = flight.Index;
            signal.OrderData = order;
            signals_->Fire(signal);
        }
        // Zero when the plan is empty; no signal was fired then.
        co_return static_cast<int>(flights.size());
    }

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Board::MergeGrid> board_;
    std::shared_ptr<Producers::MergeStorage> storage_;
    std::shared_ptr<OrderRequirementCompletionTracker> tracker_;
};

}  // namespace

// The class is local to this source file, so other code gets it through this binding, as the
// interface. AsSingle makes the container share one instance.
void BindOrderItemFlightsStandIn(Di::Container& c) {
    c.Bind<IOrderItemFlights>().To<OrderItemFlightsStandIn>().AsSingle();
}

}  // namespace Pebblefen::Orders
