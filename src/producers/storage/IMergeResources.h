#pragma once
// What the player can obtain now, board and storage together: the item types some available
// producer is or makes, and the best available level of each producer type. Order generation,
// the tile selectors, the item views and the shop's random picks read it. Each call builds new
// collections that the caller owns; the TileData pointers point into the tile configuration.
#include <map>
#include <set>

#include "data/TileData.h"
#include "data/TileType.h"

namespace Pebblefen::Producers {

class IMergeResources {
public:
    using ProducerMap = std::map<Data::TileType, const Data::TileData*>;

    virtual ~IMergeResources() = default;
    // Ordered by the type's number.
    virtual std::set<Data::TileType> GetAvailableResources() = 0;
    virtual ProducerMap GetAvailableProducers() = 0;
};

}  // namespace Pebblefen::Producers
