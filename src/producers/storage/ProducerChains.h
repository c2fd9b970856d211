#pragma once
// Which producer levels lead to an item type, along the chains of the tile configuration. The
// storage asks it for its stored producers; the board's counts can ask it for the board's.
#include <set>
#include <utility>

#include "data/TileConfigData.h"

namespace Pebblefen::Producers {

class ProducerChains {
public:
    using ProducerLevels = std::set<std::pair<Data::TileType, int>>;

    // Follows `type`'s chain: each producer level that makes `targetType` (or whose exhaustion
    // item is `targetType`, unless `type` itself is the target) is added as (type, level), and
    // the walk goes on into every type the levels make. `followed` holds the types walked in
    // this query; each is walked once, so chains leading back to a walked type end there.
    static void CollectProducersOf(const Data::TileConfigData& config, Data::TileType type, ProducerLevels& producers,
                                   Data::TileType targetType, std::set<Data::TileType>& followed);
};

}  // namespace Pebblefen::Producers
