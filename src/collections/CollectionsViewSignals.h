#pragma once
// What the collection screens and the bottom bar ask of the collections: open the book, a set or
// the fortune shop, forget a set's new shards, buy a fortune-shop entry, start a finished
// collection again. The season service hears the last two; CollectionsViewPresenter opens the
// screens.
#include <string>
#include <vector>

#include "data/RewardData.h"

namespace Pebblefen::Collections {

struct ShowCollectionsSignal {};
struct ShowCollectionSetSignal {
    std::string SetId;
    int HighlightedIndex = -1;  // a shard shown elsewhere: its piece is highlighted, no arrows
};
struct ShowFortuneShopSignal {};
struct ClearUnseenSignal {
    std::vector<std::string> ToClear;
};
struct BuyFortuneShopItemSignal {
    int Cost = 0;
    Data::RewardData Reward;
};
struct PrestigeCollectionResetSignal {};

}  // namespace Pebblefen::Collections
