/*
 * Walks the tile configuration depth first from one type and gathers the producer levels that make
 * the target or leave it behind when exhausted.
 */
#include "producers/storage/ProducerChains.h"

namespace Pebblefen::Producers {

void ProducerChains::CollectProducersOf(const Data::TileConfigData& config, Data::TileType type,
                                        ProducerLevels& producers, Data::TileType targetType,
                                        std::set<Data::TileType>& followed) {
    // Marking the type before its chain is read stops loops: if A makes B and B makes A, the
    // second visit to A returns here.
    if (!followed.insert(type).second) return;
    const auto* chain = config.FindChain(type);
    if (!chain) return;
    for (std::size_t i = 0; i < chain->size(); ++i) {
        const auto& producer = (*chain)[i].Producer;
        if (!producer || !producer->ProducedItems) continue;
        // Levels are zero-based chain positions, so the first entry is level 0.
        const int level = static_cast<int>(i);
        for (const auto& item : *producer->ProducedItems)
            if (item.Type == targetType) producers.emplace(type, level);
        if (producer->OnExhaustionItem && producer->OnExhaustionItem->Type == targetType && type != targetType)
            producers.emplace(type, level);
        for (const auto& item : *producer->ProducedItems)
            if (item.Type != Data::TileType::None)
                CollectProducersOf(config, item.Type, producers, targetType, followed);
    }
}

}  // namespace Pebblefen::Producers
