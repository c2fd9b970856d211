/*
 * Finds an order by key; the returned pointer points into the caller's list.
 */
#include "orders/OrderSignals.h"

namespace Pebblefen::Orders {

const OrderWrapper* FindOrder(const OrderList& orders, const std::string& id) {
    for (const auto& order : orders)
        if (order.Id == id) return &order;
    return nullptr;
}

}  // namespace Pebblefen::Orders
