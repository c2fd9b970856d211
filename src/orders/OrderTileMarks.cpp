/*
 * Has the board update its tile backgrounds after a hand-in or a completed order, with one
 * callback serving both messages.
 */
#include "orders/OrderTileMarks.h"

#include "board/MergeGrid.h"
#include "orders/OrderSignals.h"
#include "platform/di/SignalBus.h"

namespace Pebblefen::Orders {

OrderTileMarks::OrderTileMarks(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Board::MergeGrid> board)
    : signals_(std::move(signals)), board_(std::move(board)) {}

void OrderTileMarks::Initialize() {
    // Held weakly so the callback does not itself keep the board alive; a board already gone or
    // destroyed is skipped.
    std::weak_ptr<Board::MergeGrid> board = board_;
    auto refresh = [board] {
        if (auto b = board.lock(); b && !b->IsDestroyed()) b->UpdateTileBackgrounds();
    };
    subscriptions_.push_back(signals_->Subscribe<CompleteOrderRequirementSignal>(refresh));
    subscriptions_.push_back(signals_->Subscribe<CompleteOrderSignal>(refresh));
}

}  // namespace Pebblefen::Orders
