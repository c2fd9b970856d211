/*
 * Answers what the player can obtain by asking the board's counts and the storage on each call and
 * joining the two answers, with no cache of its own. The resource query unites two sets and
 * filters the result. The two producer queries share Merged and differ only in the skip rule their
 * sources have already applied.
 */
#include "producers/storage/MergeResources.h"

#include "data/DataLoader.h"
#include "producers/storage/IMergeGridCounts.h"
#include "producers/storage/MergeStorage.h"

namespace Pebblefen::Producers {

namespace {
// The board's map, raised by every stored level that is strictly higher.
IMergeResources::ProducerMap Merged(IMergeResources::ProducerMap board, const IMergeResources::ProducerMap& stored) {
    for (const auto& [type, tile] : stored) {
        auto [it, added] = board.try_emplace(type, tile);
        // With the board at level 3, a stored level 5 takes over the entry and a stored level 3
        // leaves it alone.
        if (!added && it->second->Level < tile->Level) it->second = tile;
    }
    return board;
}
}  // namespace

MergeResources::MergeResources(std::shared_ptr<IMergeGridCounts> mergeGridCountCache,
                               std::shared_ptr<MergeStorage> mergeStorage,
                               std::shared_ptr<Data::IDataLoader> dataLoader)
    : mergeGridCountCache_(std::move(mergeGridCountCache)),
      mergeStorage_(std::move(mergeStorage)),
      dataLoader_(std::move(dataLoader)) {}

std::set<Data::TileType> MergeResources::GetAvailableResources() {
    std::set<Data::TileType> resources = mergeGridCountCache_->AvailableResources();
    resources.merge(mergeStorage_->AvailableResources());
    const Data::TileConfigData& config = dataLoader_->TileConfig();
    // Filtering after the union drops a consumable type whichever side brought it in. Only the
    // chain's first level is examined, and a type without a chain stays.
    std::erase_if(resources, [&](Data::TileType type) {
        const auto* chain = config.FindChain(type);
        return chain && !chain->empty() && chain->front().Consume.has_value();
    });
    return resources;
}

IMergeResources::ProducerMap MergeResources::GetAvailableProducers() {
    return Merged(mergeGridCountCache_->AvailableProducers(), mergeStorage_->AvailableProducers());
}

IMergeResources::ProducerMap MergeResources::GetNonStorageLockedProducers() {
    return Merged(mergeGridCountCache_->NonStorageLockedProducers(), mergeStorage_->NonStorageLockedProducers());
}

}  // namespace Pebblefen::Producers
