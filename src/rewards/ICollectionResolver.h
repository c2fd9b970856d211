#pragma once
// Which collection definition is the current one, for the reward popups, the shop's shard offers
// and everything else below the collections: the running season's, else the game's default. The
// collections serve it (Collections::CollectionResolver); the pointer stays valid for the run.
#include "data/CollectionData.h"

namespace Pebblefen::Rewards {

class ICollectionResolver {
public:
    virtual ~ICollectionResolver() = default;
    // Null when the game lists no collection.
    virtual const Data::CollectionData* Current() = 0;
};

}  // namespace Pebblefen::Rewards
