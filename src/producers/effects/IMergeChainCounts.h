#pragma once
// What the merge-chain window reads of the main board's counts: how many tiles of a level lie
// on the board ready to merge, and which producers on the board lead to an item. The board's
// count cache implements it.
#include <set>
#include <utility>

#include "data/TileType.h"

namespace Pebblefen::Producers {

class IMergeChainCounts {
public:
    virtual ~IMergeChainCounts() = default;
    // Tiles of (type, level) on the board that are neither boxed nor bubbled.
    virtual int GetAvailableCountForMerging(Data::TileType type, int level) const = 0;
    // (producer kind, level) pairs on the board whose items or exhaustion item lead to the item.
    virtual std::set<std::pair<Data::TileType, int>> GetAvailableProducersOf(Data::TileType targetType,
                                                                             int targetLevel) const = 0;
};

}  // namespace Pebblefen::Producers
