#pragma once
// The items that the player's active orders ask for, as (type, level) pairs in the orders'
// order. The orders implement it; a choice crate prefers these types. Until it is bound, no
// order asks for anything.
#include <utility>
#include <vector>

#include "data/TileType.h"

namespace Pebblefen::Producers {

class IActiveOrderTiles {
public:
    virtual ~IActiveOrderTiles() = default;
    virtual std::vector<std::pair<Data::TileType, int>> GetActiveOrderTiles() = 0;
};

}  // namespace Pebblefen::Producers
