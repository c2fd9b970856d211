#pragma once
// Whether a producer that just made an item also drops the running live event's own tile. The
// achievements answer it (the producer-tile event, its gate and its goals); without them no
// production brings one.
#include "data/TileType.h"

namespace Pebblefen::Board {

class IProducerEventTile {
public:
    virtual ~IProducerEventTile() = default;
    // True: drop a tile of `type` at `level`, never above `maxLevel` (the last level of its
    // chain). False leaves `type` None and both levels 0.
    virtual bool ShouldProduceTile(Data::TileType& type, int& level, int& maxLevel) = 0;
};

}  // namespace Pebblefen::Board
