/*
 * Finds points on the merge board for tutorial pointers, in world coordinates, and converts them
 * to screen points through ITutorialBoard. The two finders treat a miss differently: the tile
 * finder throws, while the order finder falls back to the middle of the board. The order finder
 * first picks a requirement, then the tile for it, and works both out afresh on each call.
 */
#include "tutorial/finders/BoardFinders.h"

#include "data/TaskRequirement.h"
#include "data/records/OrderState.h"
#include "framework/data/ISaveManager.h"
#include "orders/OrderRequirementCompletionTracker.h"
#include "tutorial/finders/ITutorialBoard.h"
#include "tutorial/finders/TagFinders.h"

namespace Pebblefen::Tutorial {

std::optional<Data::Float2> MergeBoardPositionFinder::GetScreenPosition(Data::Float3 worldPosition) {
    // Only x and y matter on the flat board, so z is dropped. No board, or a board that cannot
    // convert the point, gives no screen position.
    auto screen = board_ ? board_->ToScreen({worldPosition.x, worldPosition.y}) : std::nullopt;
    if (!screen) return std::nullopt;
    return Data::Float2{screen->x, screen->y};
}

Data::Float3 TilePositionFinder::GetPosition() {
    // A missing board ends in the same error as a board without such a tile.
    auto at = board_ ? board_->NearestToOrigin(Type, Level) : std::nullopt;
    if (!at)
        throw FinderError("No tile of type " + std::to_string(static_cast<int>(Type)) + " and level " +
                          std::to_string(Level) + " on the board");
    return {at->x, at->y, 0};
}

OrderItemPositionFinder::OrderItemPositionFinder(std::shared_ptr<ITutorialBoard> board,
                                                 std::shared_ptr<OrderRecord> orders,
                                                 std::shared_ptr<Orders::OrderRequirementCompletionTracker> tracker,
                                                 std::string orderId)
    : MergeBoardPositionFinder(std::move(board)),
      OrderId(std::move(orderId)),
      orders_(std::move(orders)),
      tracker_(std::move(tracker)) {
    tiles_.reserve(16);
}

// Takes the requirements in list order and returns the first that passes every test. With needs of
// 3 and 2 and handed-in counts of 3 and 1, the first is full and the second is returned if the
// board has a tile for it. The pointer leads into the order record's own list, so use it at once
// and do not keep it across changes to the orders.
const Data::TaskRequirement* OrderItemPositionFinder::GetRequirement() {
    if (!orders_ || !board_) return nullptr;
    const auto& active = orders_->Data().ActiveOrders;
    auto it = active.find(OrderId);
    if (it == active.end()) return nullptr;
    const auto& requirements = it->second.RequirementList;
    static const std::vector<int> none;
    const std::vector<int>& handedIn = tracker_ ? tracker_->RequirementsCompleted(OrderId, requirements) : none;
    for (std::size_t i = 0; i < requirements.size(); ++i) {
        const auto& r = requirements[i];
        // Without a tracker, or where its list is shorter than the requirements, nothing counts as
        // handed in.
        const int given = i < handedIn.size() ? handedIn[i] : 0;
        if (r.IsTile() && given < r.QtyNeeded() && board_->GetAvailableCount(r.Type(), r.Level()) > 0) return &r;
    }
    return nullptr;
}

Data::Float3 OrderItemPositionFinder::GetPosition() {
    const Data::TaskRequirement* requirement = GetRequirement();
    // Cleared even when no requirement is found, so that tiles from the previous call cannot be
    // chosen.
    tiles_.clear();
    if (requirement && board_) board_->MatchingTilePositions(requirement->Type(), requirement->Level(), tiles_);
    const Engine::Vec2 middle = board_ ? board_->GridMiddle() : Engine::Vec2{};
    const Engine::Vec2* best = nullptr;
    float bestDistance = 0;
    for (const auto& p : tiles_) {
        // Squared distances order the tiles just as real ones would, without a root. With the
        // middle at (0, 0), tiles at (3, 4) and (1, 2) give 25 and 5, so the second wins; on a tie
        // the earlier tile stays.
        const float d = (p.x - middle.x) * (p.x - middle.x) + (p.y - middle.y) * (p.y - middle.y);
        if (!best || d < bestDistance) {
            best = &p;
            bestDistance = d;
        }
    }
    // With no board at all, the middle is itself the world origin.
    const Engine::Vec2 at = best ? *best : middle;
    return {at.x, at.y, 0};
}

}  // namespace Pebblefen::Tutorial
