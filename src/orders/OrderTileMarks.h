#pragma once
// The board's marks of items that cards still need, refreshed when an item was handed in to an
// order or an order completed (the board hears no order messages itself: they belong above it).
#include <memory>
#include <vector>

#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Board {
class MergeGrid;
}  // namespace Pebblefen::Board

namespace Pebblefen::Orders {

class OrderTileMarks final : public Di::IInitializable {
public:
    using Deps = Di::Deps<Di::SignalBus, Board::MergeGrid>;
    OrderTileMarks(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Board::MergeGrid> board);

    void Initialize() override;

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Board::MergeGrid> board_;
    std::vector<Di::Subscription> subscriptions_;
};

}  // namespace Pebblefen::Orders
