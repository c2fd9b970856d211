#pragma once
// The flight of a served order's missing items into its card (the board effects implement it,
// with the strip as the target): it flies each planned item (OrderItemCollection) and completes
// with how many it flew, once the flights are on their way.
#include "data/MerchantOrderData.h"
#include "platform/async/Task.h"

namespace Pebblefen::Orders {

class IOrderItemFlights {
public:
    virtual ~IOrderItemFlights() = default;
    virtual Async::Task<int> AnimateCollectOrderItems(const Data::MerchantOrderData& order, float duration) = 0;
};

}  // namespace Pebblefen::Orders
