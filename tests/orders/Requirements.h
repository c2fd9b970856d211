#pragma once
// Requirements as the order and task tests write them: Tile(Coffee, 2), Coins(100).
#include "data/TaskRequirement.h"

namespace OrdersTest {

inline Pebblefen::TaskRequirement Tile(Pebblefen::TileType type, int level, int qty = 1) {
    Pebblefen::TaskRequirement r;
    r.Init(type, level, qty);
    return r;
}

inline Pebblefen::TaskRequirement Coins(int qty, Pebblefen::CurrencyType currency = Pebblefen::CurrencyType::Coins) {
    Pebblefen::TaskRequirement r;
    r.requirementType = Pebblefen::RequirementType::Currency;
    r.currency = currency;
    r.qtyNeeded = qty;
    return r;
}

}  // namespace OrdersTest
