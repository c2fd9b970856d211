#pragma once
// The messages of the order road (the orders install declares them on the global bus):
//   ServeOrderSignal               a card's Go asks to serve the order (the task registry)
//   CompleteOrderSignal            the last item was handed in to the order (the hand-in command)
//   CompleteOrderRequirementSignal an item was handed in, or an order completed
//   DropOrdersSignal               drop the orders that ask for these item kinds (retirement)
//   RemainingOrdersSignal          the orders on offer after every rebuild, in their shown order
//   RemoveOrdersSignal             these orders were dropped
//   FillOrderSignal                this order was served and left the list
//   OrdersInitializedSignal        the order service started
//   OrderListUpdatedSignal         the list was rebuilt or an order served: what the cards need
//                                  may have changed
//   CollectTaskItemSignal          an item flies into its order's card (the board effects)
//   SpawnRewardParticlesSignal     the order's reward burst plays from its card (a serve or
//                                  completion that paid)
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "data/MerchantOrderData.h"
#include "data/TileType.h"
#include "data/records/OrderState.h"
#include "orders/OrderWrapper.h"

namespace Engine {
class GameObject;
}

namespace Pebblefen::Orders {

// Orders in the order the strip shows them; each wrapper carries its key.
using OrderList = std::vector<OrderWrapper>;
// The wrapper with that key in the list, or null.
const OrderWrapper* FindOrder(const OrderList& orders, const std::string& id);

struct ServeOrderSignal {
    OrderWrapper OrderData;
};

struct CompleteOrderSignal {
    OrderWrapper OrderData;
};

struct CompleteOrderRequirementSignal {};

struct DropOrdersSignal {
    using HandedIn = std::vector<Data::OrderState::CompletedOrderRequirementsEntry>;
    std::set<Data::TileType> Types;
    std::string Reason;
    // Gets the handed-in items of the dropped orders, to give back to the player (may be empty).
    std::function<void(const HandedIn&)> OnDropped;
};

struct RemainingOrdersSignal {
    OrderList RemainingOrders;
    int OrdersCount = 0;  // every active order, hidden ones (blocked friends) included
};

struct RemoveOrdersSignal {
    OrderList Orders;
};

struct FillOrderSignal {
    OrderWrapper OrderData;
    OrderList RemainingOrders;
};

struct OrdersInitializedSignal {};

// After every rebuild of the order list (after its RemainingOrdersSignal) and after an order's
// serve has finished: the items the order cards need may have changed.
struct OrderListUpdatedSignal {};

struct CollectTaskItemSignal {
    Engine::GameObject* Item = nullptr;  // the flying item
    std::function<void()> OnComplete;    // run on arrival (may be empty)
    float AnimationDuration = 1;
    // The order's last item. The reward burst follows it once the serve has paid: the order
    // service fires SpawnRewardParticlesSignal then.
    bool SpawnRewardParticles = false;
    int Index = 0;  // the requirement slot of the card the item fills
    Data::MerchantOrderData OrderData;
};

struct SpawnRewardParticlesSignal {
    Data::MerchantOrderData OrderData;
};

// A friend's order was served and paid (its gift is in the reward queue already): the friend's
// thanks play (the social layer hears it).
struct FriendOrderServedSignal {
    Data::MerchantOrderData OrderData;
};

}  // namespace Pebblefen::Orders
