/*
 * Prices items in whole energy by walking from each item back through the producers that make it.
 * GetProducersByItem builds the map that EnergyValue and IsFree follow, and PriceItems combines
 * the two. The map points into the tile configuration, so it must not outlive those chains.
 */
#include "tasks/retirement/RetirementPricing.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "board/CheckedRound.h"
#include "data/TileConfigData.h"

namespace Pebblefen::Tasks {

namespace {
// Only levels with a producer and a product list get in, which is why EnergyValue and IsFree can
// dereference Producer unchecked.
void AddProducts(RetirementPricing::ProducerMap& map, Data::TileType producer, const Data::TileData& level) {
    if (!level.Producer || !level.Producer->ProducedItems) return;
    for (const auto& item : *level.Producer->ProducedItems)
        if (item.Type != Data::TileType::None) map.try_emplace(item.Type, producer, &level);
}

// An item of level n counts as 2^n items of level 0, so level 3 is 8. The clamp keeps the power
// finite in a float.
float PowerOfTwo(int level) { return std::ldexp(1.0f, std::clamp(level, 0, 60)); }
}  // namespace

RetirementPricing::ProducerMap RetirementPricing::GetProducersByItem(const Data::TileConfigData& config,
                                                                     const std::vector<Data::TileType>& roots) {
    ProducerMap map;
    for (Data::TileType root : roots) {
        const auto* chain = config.FindChain(root);
        if (!chain) continue;
        std::set<Data::TileType> made;
        for (auto level = chain->rbegin(); level != chain->rend(); ++level) {
            if (!level->Producer) continue;
            AddProducts(map, root, *level);
            config.GetProducedProducers(*level, made);
        }
        for (Data::TileType producer : made) {
            const auto* producerChain = config.FindChain(producer);
            if (!producerChain) continue;
            auto lowest = std::find_if(producerChain->begin(), producerChain->end(),
                                       [](const Data::TileData& l) { return l.Producer.has_value(); });
            if (lowest != producerChain->end()) AddProducts(map, producer, *lowest);
        }
    }
    return map;
}

float RetirementPricing::EnergyValue(Data::TileType type, int level, const ProducerMap& map, int depth) {
    // The limit also ends the walk when producers make each other. The deepest producer then adds
    // no cost of its own.
    if (depth > MaxDepth) return 0;
    auto it = map.find(type);
    if (it == map.end()) return 0;
    const auto& [producerType, producerLevel] = it->second;
    const Data::ProducerData& producer = *producerLevel->Producer;
    if (!producer.ProducedItems) return 0;
    float weights = 0;
    for (const auto& item : *producer.ProducedItems)
        if (item.Type != Data::TileType::None) weights += static_cast<float>(item.Weight);
    if (weights <= 0) return 0;
    float total = 0;
    for (const auto& item : *producer.ProducedItems)
        if (item.Type != Data::TileType::None)
            total +=
                static_cast<float>(item.Weight) / weights * PowerOfTwo(item.Level) * static_cast<float>(item.Amount);
    if (total <= 0) return 0;
    // With weights 3 and 1 for single items of levels 0 and 1, a tap yields 0.75 * 1 + 0.25 * 2 =
    // 1.25, so a level 3 item takes 8 / 1.25 = 6.4 taps.
    float value = PowerOfTwo(level) / total;
    if (map.count(producerType)) {
        const float capacity = static_cast<float>(std::max(producer.Capacity, 1));
        // Spreads the producer's own worth over its capacity: worth 20 with capacity 10 triples
        // the value.
        value *= EnergyValue(producerType, producerLevel->Level, map, depth + 1) / capacity + 1;
    }
    return std::isfinite(value) ? value : 0;
}

// One producer on the way with a cost of 1 or more makes the item not free. An unmapped item is
// not free either, and keeps its value of 0.
bool RetirementPricing::IsFree(Data::TileType type, const ProducerMap& map, int depth) {
    if (depth > MaxDepth) return false;
    auto it = map.find(type);
    if (it == map.end()) return false;
    const auto& [producerType, producerLevel] = it->second;
    if (producerLevel->Producer->ProducerEnergyCost >= 1) return false;
    if (!map.count(producerType)) return true;
    return IsFree(producerType, map, depth + 1);
}

std::vector<int> RetirementPricing::PriceItems(const std::vector<Item>& items, const ProducerMap& map) {
    std::vector<int> prices;
    prices.reserve(items.size());
    float running = 0;
    int previous = 0;
    for (const auto& [type, level] : items) {
        float value = 0.9f * EnergyValue(type, level, map, 0);
        // 20 taps give 18, then 1.8 if free; 5 taps give 0.45, raised to 1.
        if (IsFree(type, map, 0)) value = std::max(0.1f * value, 1.0f);
        // Three values of 1.4 run to 1.4, 2.8 and 4.2, rounded 1, 3 and 4, so the prices are 1, 2
        // and 1.
        const auto rounded = Board::RoundHalfEven(static_cast<double>(running + value));
        if (!rounded) {
            // A value no int holds is worth nothing rather than garbage.
            prices.push_back(0);
            // The running total stays untouched, so later items are priced as if this one were
            // absent.
            continue;
        }
        running += value;
        prices.push_back(*rounded - previous);
        previous = *rounded;
    }
    return prices;
}

}  // namespace Pebblefen::Tasks
