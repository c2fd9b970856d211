#pragma once
// What storage and the obtainable resources read of the main board's counts, which the board
// rebuilds after every change. The board's count cache implements it.
#include <set>

#include "data/TileType.h"
#include "producers/storage/IMergeResources.h"

namespace Pebblefen::Producers {

class IMergeGridCounts {
public:
    using ProducerMap = IMergeResources::ProducerMap;

    virtual ~IMergeGridCounts() = default;
    // Every producer type with a usable tile on the board (neither boxed nor bubbled, at a level
    // not retired by the player's level) and everything it makes, the producer types included.
    virtual std::set<Data::TileType> AvailableResources() const = 0;
    // The highest producer level on the board per type, skipping levels retired by the player's
    // level (ProducerRules::IsDeprecated), plus the lowest producer level of each producer type
    // that those make.
    virtual ProducerMap AvailableProducers() const = 0;
    // The same with the storage lock as the skip rule (ProducerRules::IsStorageLocked).
    virtual ProducerMap NonStorageLockedProducers() const = 0;
};

}  // namespace Pebblefen::Producers
