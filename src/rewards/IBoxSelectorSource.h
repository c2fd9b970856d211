#pragma once
// What a random reward box holds, drawn by the producers' tile selectors: the selector of the
// box definition's kind, made without a producer state, and its items in order. The producers
// (which build on the rewards) implement it over their selector factory.
#include <vector>

#include "data/ProducerData.h"

namespace Pebblefen::Rewards {

class IBoxSelectorSource {
public:
    virtual ~IBoxSelectorSource() = default;
    // One draw of the selector for this definition (grouped-random: one item per group; random:
    // every item repeated by its weight, shuffled). Throws for a kind that needs a producer state.
    virtual std::vector<Data::ProducerData::ProducedItem> RemainingItems(const Data::ProducerData& producer) = 0;
};

}  // namespace Pebblefen::Rewards
