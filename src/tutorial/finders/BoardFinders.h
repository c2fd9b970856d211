#pragma once
// The finders of places on the merge board: the tile of a kind and level nearest the world
// origin, and the tile that best serves an order (nearest the board's middle among those of the
// first open requirement the board can serve; the middle itself when there is none). Their
// screen points come through the board camera.
#include <memory>
#include <string>
#include <vector>

#include "data/TileType.h"
#include "platform/engine/Math.h"
#include "tutorial/engine/PositionFinder.h"

namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}
namespace Pebblefen::Data {
class OrderState;
class TaskRequirement;
}  // namespace Pebblefen::Data
namespace Pebblefen::Orders {
class OrderRequirementCompletionTracker;
}

namespace Pebblefen::Tutorial {

class ITutorialBoard;

class MergeBoardPositionFinder : public PositionFinder {
public:
    explicit MergeBoardPositionFinder(std::shared_ptr<ITutorialBoard> board) : board_(std::move(board)) {}
    std::optional<Data::Float2> GetScreenPosition(Data::Float3 worldPosition) override;

protected:
    std::shared_ptr<ITutorialBoard> board_;
};

// Raises "No tile of type {type} and level {level} on the board" when the board has none.
class TilePositionFinder final : public MergeBoardPositionFinder {
public:
    TilePositionFinder(std::shared_ptr<ITutorialBoard> board, Data::TileType type, int level)
        : MergeBoardPositionFinder(std::move(board)), Type(type), Level(level) {}
    Data::Float3 GetPosition() override;
    Data::TileType Type;
    int Level;
};

class OrderItemPositionFinder final : public MergeBoardPositionFinder {
public:
    using OrderRecord = Framework::Data::ISaveManager<Data::OrderState>;
    OrderItemPositionFinder(std::shared_ptr<ITutorialBoard> board, std::shared_ptr<OrderRecord> orders,
                            std::shared_ptr<Orders::OrderRequirementCompletionTracker> tracker, std::string orderId);
    Data::Float3 GetPosition() override;
    // The first tile requirement of the active order still short of its quantity that the board
    // can serve; none when the order is not active or nothing qualifies.
    const Data::TaskRequirement* GetRequirement();
    std::string OrderId;

private:
    std::shared_ptr<OrderRecord> orders_;
    std::shared_ptr<Orders::OrderRequirementCompletionTracker> tracker_;
    std::vector<Engine::Vec2> tiles_;  // reused by every call
};

}  // namespace Pebblefen::Tutorial
