#pragma once
// What leftover items of retired producers are worth in energy: the number of producer taps one
// item stands for, through the producers that make it (and the producers that make those, down
// to a depth of 4), priced at 90 %, with items of free producers (no energy per tap) at a tenth
// of that but at least 1. A list is priced on a running total, so the item prices always add
// up to the rounded total.
//
// The producer map says which producer level makes an item: for each root chain in turn, its
// levels from the top down, then the producers those levels make (lowest producer level each,
// in type order); the first mapping of an item wins.
#include <map>
#include <utility>
#include <vector>

#include "data/TileType.h"

namespace Pebblefen::Data {
struct TileConfigData;
struct TileData;
}  // namespace Pebblefen::Data

namespace Pebblefen::Tasks {

class RetirementPricing {
public:
    using ProducerMap = std::map<Data::TileType, std::pair<Data::TileType, const Data::TileData*>>;
    using Item = std::pair<Data::TileType, int>;

    static constexpr int MaxDepth = 4;

    static ProducerMap GetProducersByItem(const Data::TileConfigData& config, const std::vector<Data::TileType>& roots);
    // Taps of the mapped producer per item (0 for an unmapped item); a producer capacity below 1
    // counts as 1.
    static float EnergyValue(Data::TileType type, int level, const ProducerMap& map, int depth);
    static bool IsFree(Data::TileType type, const ProducerMap& map, int depth);
    // One price per item, in order, adding up to the rounded running total.
    static std::vector<int> PriceItems(const std::vector<Item>& items, const ProducerMap& map);
};

}  // namespace Pebblefen::Tasks
