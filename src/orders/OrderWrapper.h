#pragma once
// One order as it travels through signals and cards: its key in the active orders and its order
// definition (for the order service's orders always a fresh copy made from the saved entry, never
// the catalog's object). Never saved.
#include <string>
#include <utility>

#include "data/MerchantOrderData.h"

namespace Pebblefen::Orders {

struct OrderWrapper {
    OrderWrapper() = default;
    OrderWrapper(std::string id, Data::MerchantOrderData order) : Id(std::move(id)), Order(std::move(order)) {}

    std::string Id;
    Data::MerchantOrderData Order;
};

}  // namespace Pebblefen::Orders
