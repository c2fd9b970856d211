#pragma once
// The merchant's order sets as the order service sees them. A merchant order comes onto the strip
// as an ordinary order card and is served through the order service, but it is no entry of the
// service's active orders: the service asks here whether a served id is the merchant's, and hands
// the fill over to be recorded (inside the serve's one commit, after the items were taken and the
// gold paid). The island's merchant (the world's OrderSystemCommands) serves it.
#include <string>

namespace Pebblefen::Orders {

struct OrderWrapper;

class IMerchantOrders {
public:
    virtual ~IMerchantOrders() = default;

    // Whether `id` is one of the merchant's remaining orders.
    virtual bool IsMerchantOrder(const std::string& id) const = 0;
    // Records the order filled (force-saved), takes it off the strip and, for the set's last
    // order, pays the set's reward once and starts the wait for the next set.
    virtual void RecordFilled(const OrderWrapper& order) = 0;
};

}  // namespace Pebblefen::Orders
