#pragma once
// The value tables of random orders: every item level the player's producers can lead to (their
// products at every level with an order value, merges included) filed under two keys, its gold
// value and its energy cost (the expected producer taps to make it), in one sorted key list so
// that a value window is found by binary search.
//
// A cache is built whole by Refresh and read afterwards; the generator builds a new one off the
// main thread and swaps it in, so no reader ever sees a half-built table. Refresh reads only the
// immutable tile configuration and the producer map it is given.
//
// Energy cost of an item of kind t and level L made by producer p (single precision):
//   share = sum over p's products of kind t of (weight / total weight) x 2^level
//   cost  = 2^L / share, times (cost of p itself / p's capacity + 1) when another available
//           producer makes p (recursively up the chain; a ring of producers ends the walk)
// A product with no producer, or a share of 0 (weights of 0), costs 0; a capacity below 1
// counts as 1; the result is truncated to a whole number within the int range.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "data/DynamicOrderData.h"
#include "data/TileConfigData.h"
#include "producers/storage/IMergeResources.h"

namespace Pebblefen::Orders {

class RandomOrderGeneratorCache {
public:
    using RangeType = Data::DynamicOrderData::RangeType;
    using ProducerMap = Pebblefen::Producers::IMergeResources::ProducerMap;
    using Candidate = std::pair<Data::TileType, const Data::TileData*>;
    // (range kind, value, item kind, level), compared field by field.
    using OrderCacheKey = std::tuple<RangeType, int, Data::TileType, int>;

    // Rebuilds every table.
    void Refresh(const Data::TileConfigData& config, const ProducerMap& producers);

    const std::map<OrderCacheKey, Candidate>& Cache() const { return orderCache_; }
    const std::vector<OrderCacheKey>& Keys() const { return keys_; }
    // 0 for a candidate without an entry.
    int EnergyCost(Data::TileType type, int level) const;
    // The value of a candidate in the range kind: its order value, or its energy cost.
    int GetRangeValue(RangeType range, const Candidate& candidate) const;
    // The index of the first key not below the prefix (range, value, the smallest kind, 0).
    int FindCacheIndex(RangeType range, int value) const;

    static OrderCacheKey GenerateCacheKey(RangeType range, int value, Data::TileType type, int level) {
        return {range, value, type, level};
    }
    static OrderCacheKey GetKeyPrefix(RangeType range, int value);
    // The kinds the producers make (exhaustion items not counted), in kind order.
    static std::set<Data::TileType> GetAvailableResources(const ProducerMap& producers);

    int ComputeEnergyCost(Data::TileType type, const Data::TileData& data, const ProducerMap& producers);
    // The first available producer (in the map's order) that makes the kind.
    std::optional<Candidate> LookupProducer(Data::TileType type, const ProducerMap& producers);

private:
    int EnergyCostVisiting(Data::TileType type, const Data::TileData& data, const ProducerMap& producers,
                           std::set<Data::TileType>& visiting);
    void RefreshEnergyCosts(const std::vector<Candidate>& candidates, const ProducerMap& producers);
    void AddCacheItem(const OrderCacheKey& key, const Candidate& candidate);

    std::map<OrderCacheKey, Candidate> orderCache_;
    std::vector<OrderCacheKey> keys_;
    std::map<std::pair<Data::TileType, int>, int> energyCosts_;
    std::map<Data::TileType, Candidate> producerLookup_;
};

}  // namespace Pebblefen::Orders
