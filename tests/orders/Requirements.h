#pragma once
// Requirements as the order and task tests write them: Tile(Coffee, 2), Coins(100).
#include "data/TaskRequirement.h"

namespace OrdersTest {

inline Pebblefen::Data::TaskRequirement Tile(Pebblefen::Data::TileType type, int level, int qty = 1) {
    Pebblefen::Data::TaskRequirement r;
    r.Init(type, level, qty);
    return r;
}

inline Pebblefen::Data::TaskRequirement Coins(
    int qty, Pebblefen::Data::CurrencyType currency = Pebblefen::Data::CurrencyType::Coins) {
    Pebblefen::Data::TaskRequirement r;
    r.requirementType = Pebblefen::Data::RequirementType::Currency;
    r.currency = currency;
    r.qtyNeeded = qty;
    return r;
}

}  // namespace OrdersTest
