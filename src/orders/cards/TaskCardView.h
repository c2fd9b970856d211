#pragma once
// The card strip over the board. The strip itself (its cards, sets, badges and animations) comes
// later; what the order road already sends it is here: whether its serve actions may show, and
// what the order service asks of it while an order is served.
namespace Pebblefen::Orders {

class TaskCardView {
public:
    // Switches the strip's serve actions off while an order is served, and on again after.
    struct ServeAvailabilitySignal {
        bool IsAvailable = true;
    };
};

// Whether the strip's reward burst for an order is still flying (the strip implements it); the
// order service finishes a serve only once it is over. Without a strip nothing flies.
class IOrderRewardAnimation {
public:
    virtual ~IOrderRewardAnimation() = default;
    virtual bool AreRewardsInProgress() const = 0;
};

}  // namespace Pebblefen::Orders
