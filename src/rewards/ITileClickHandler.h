#pragma once
// The one entry that opens the right explanation for an item shown anywhere (a reward row, an
// offer, a box's contents): the contents of a card pack, crate or box, or the item's merge
// chain. The reward widgets call it; the producers' item-information handler implements it.
#include "data/TileType.h"

namespace Pebblefen::Rewards {

class ITileClickHandler {
public:
    virtual ~ITileClickHandler() = default;
    // `seed` fixes a crate's contents; 0 when the caller has none.
    virtual void Click(Data::TileType type, int level, int seed) = 0;
};

}  // namespace Pebblefen::Rewards
