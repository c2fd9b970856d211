/*
 * Turns the plan for an order into signals: the tracker's hand-in counts, the board's tiles and
 * the storage go into the plan, and one signal per flight comes out, in plan order. The board and
 * the storage are only read here; what the flights show is still held by the player until the
 * order takes it.
 */
#include "orders/OrderItemFlights.h"

#include "board/IMergeTile.h"
#include "board/MergeGrid.h"
#include "data/RewardData.h"
#include "orders/OrderItemCollection.h"
#include "orders/OrderRequirementCompletionTracker.h"
#include "orders/OrderSignals.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "producers/storage/MergeStorage.h"
#include "rewards/ITileParticles.h"

namespace Pebblefen::Orders {

OrderItemFlights::OrderItemFlights(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Board::MergeGrid> board,
                                   std::shared_ptr<Producers::MergeStorage> storage,
                                   std::shared_ptr<OrderRequirementCompletionTracker> tracker,
                                   Di::Optional<Rewards::ITileParticles> particles)
    : signals_(std::move(signals)),
      board_(std::move(board)),
      storage_(std::move(storage)),
      tracker_(std::move(tracker)),
      particles_(std::move(particles)) {}

Async::Task<int> OrderItemFlights::AnimateCollectOrderItems(const Data::MerchantOrderData& order, float duration) {
    // Takes a copy, because the tracker returns a reference to its own list, which its next count
    // overwrites.
    const std::vector<int> completed = tracker_->RequirementsCompleted(order.UniqueId, order.RequirementList);
    const auto flights = OrderItemCollection::Plan(order, completed, board_->Tiles(), *storage_);
    for (const auto& flight : flights) {
        CollectTaskItemSignal signal;
        signal.AnimationDuration = duration;
        signal.SpawnRewardParticles = flight.Last;
        signal.Index = flight.Index;
        signal.OrderData = order;
        const auto& requirement = order.RequirementList[static_cast<std::size_t>(flight.Index)];
        if (flight.Cell) {
            // The plan names cells, not objects, so the tile is looked up when its own signal is
            // built. If the cell is gone or its tile is no engine component, Item stays unset and
            // the signal is still fired.
            if (auto it = board_->Tiles().find(*flight.Cell); it != board_->Tiles().end())
                if (auto* component = dynamic_cast<Engine::Component*>(it->second.get()))
                    signal.Item = component->Owner();
            if (requirement.IsTile()) Engine::Log::Info("Collecting item " + Data::ToString(requirement.Type()));
        } else if (particles_ && requirement.IsTile()) {
            // A stored copy: its picture comes in from the lower left and goes back to the pool
            // once it is in the card.
            Data::RewardData copy;
            copy.Type = Data::RewardType::Tile;
            copy.Value = Data::ToString(requirement.Type());
            copy.Level = requirement.Level();
            // The vertical position counts down from the top here, so the corner distance is taken
            // from the height: on a screen 1000 high the copy appears at y = 900.
            const Engine::Vec2 screen = particles_->ScreenSize();
            if (auto* sprite =
                    particles_->Spawn(copy, "", {StoredCopyCorner, screen.y - StoredCopyCorner}, StoredCopyScale)) {
                signal.Item = sprite;
                // The callback shares ownership of the particles, so they outlive the flight. The
                // sprite is held by reference and looked up on arrival; if it no longer exists,
                // nothing is despawned.
                signal.OnComplete = [particles = particles_, picture = sprite->SelfRef()] {
                    if (auto* object = picture.Get()) particles->Despawn(*object);
                };
            }
        }
        signals_->Fire(signal);
    }
    // Counts the signals fired, including those that carry no object.
    co_return static_cast<int>(flights.size());
}

}  // namespace Pebblefen::Orders
