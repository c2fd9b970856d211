/*
 * Tallies the board's tiles by kind and level in one walk, then answers counts, free space and
 * reachable producers and resources from the tallies. Refresh has to run after the tiles change,
 * since the count queries read the stored tallies and not the tiles. Definitions and the player's
 * level are looked up at each query instead, so a new level takes effect without a Refresh.
 */
#include "board/MergeGridCountCache.h"

#include "board/IMergeTile.h"
#include "data/DataLoader.h"
#include "data/records/PlayerState.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "producers/ProducerRules.h"
#include "producers/storage/ProducerChains.h"

namespace Pebblefen::Board {

MergeGridCountCache::MergeGridCountCache(std::shared_ptr<Data::IDataLoader> dataLoader,
                                         std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState)
    : dataLoader_(std::move(dataLoader)), playerState_(std::move(playerState)) {}

const Data::TileData* MergeGridCountCache::Definition(Data::TileType type, int level) const {
    // Levels index the chain from zero: a chain of 5 accepts 0 to 4. An unknown kind or a level
    // outside the chain gives null, which callers must check.
    const auto* chain = dataLoader_->TileConfig().FindChain(type);
    if (!chain || level < 0 || level >= static_cast<int>(chain->size())) return nullptr;
    return &(*chain)[static_cast<std::size_t>(level)];
}

int MergeGridCountCache::XpLevel() const { return playerState_->Data().XpLevel; }

void MergeGridCountCache::Refresh(const TileMap& tiles) {
    cache_.clear();
    count_ = static_cast<int>(tiles.size());
    for (const auto& [cell, tile] : tiles) {
        const Key key{tile->Type(), tile->Level()};
        // Creates the entry even if no count below is raised; GetAvailableProducersOf relies on
        // the key alone.
        Counts& counts = cache_[key];
        const Data::TileData* definition = Definition(key.first, key.second);
        // The insert succeeds once per kind and level, so repeated refreshes don't repeat the
        // error.
        if (!definition && reportedMissing_.insert(key).second)
            Engine::Log::Error("[MergeGridCountCache] No definition for " + ToString(key.first) + " level " +
                               std::to_string(key.second) + " on the board; counted as unsellable");
        const bool boxed = tile->IsBoxed(), trapped = tile->IsTrapped(), bubbled = tile->IsBubbled();
        // The three counts overlap. A sellable tile that is only trapped adds 1 to Blocked and 1
        // to Merge but none to Available; one that is only bubbled adds to none.
        if (!definition || !definition->IsSellable || boxed || trapped) ++counts.Blocked;
        if (!trapped && !boxed && !bubbled) ++counts.Available;
        if (!boxed && !bubbled) ++counts.Merge;
    }
}

int MergeGridCountCache::GetAvailableCount(Data::TileType type, int level) const {
    auto it = cache_.find({type, level});
    return it == cache_.end() ? 0 : it->second.Available;
}

int MergeGridCountCache::GetAvailableCountForMerging(Data::TileType type, int level) const {
    auto it = cache_.find({type, level});
    return it == cache_.end() ? 0 : it->second.Merge;
}

// Empty cells count as space, and so do sellable tiles neither boxed nor trapped: 10 blocked tiles
// leave TotalGridCells - 10.
int MergeGridCountCache::MergableSpace() const {
    int blocked = 0;
    for (const auto& [key, counts] : cache_) blocked += counts.Blocked;
    return TotalGridCells - blocked;
}

template <class Skip>
MergeGridCountCache::ProducerMap MergeGridCountCache::Producers(Skip skip) const {
    ProducerMap result;
    for (const auto& [key, counts] : cache_) {
        if (counts.Merge < 1) continue;
        const Data::TileData* definition = Definition(key.first, key.second);
        if (!definition || !definition->Producer || skip(*definition->Producer)) continue;
        // Keeps the highest level held of each kind, whatever the walk's order: with levels 3 and
        // 5 on the board, 5 stays.
        if (auto it = result.find(key.first); it != result.end() && it->second->Level >= key.second) continue;
        result[key.first] = definition;
    }
    // Gathered in a set of its own because result can't safely grow while it is being walked.
    std::set<Data::TileType> made;
    for (const auto& [type, definition] : result) dataLoader_->TileConfig().GetProducedProducers(*definition, made);
    for (Data::TileType type : made) {
        // A level held on the board wins over the chain's default.
        if (result.count(type)) continue;
        const auto* chain = dataLoader_->TileConfig().FindChain(type);
        if (!chain) continue;
        for (const Data::TileData& level : *chain)
            if (level.Producer) {
                // The lowest level that produces stands for a kind not yet held; skip isn't asked
                // about it.
                result[type] = &level;
                break;
            }
    }
    return result;
}

MergeGridCountCache::ProducerMap MergeGridCountCache::AvailableProducers() const {
    const int xp = XpLevel();
    return Producers([xp](const Data::ProducerData& p) { return Producers::ProducerRules::IsDeprecated(p, xp); });
}

// Deprecated producers stay in unless they are storage locked too.
MergeGridCountCache::ProducerMap MergeGridCountCache::NonStorageLockedProducers() const {
    const int xp = XpLevel();
    return Producers([xp](const Data::ProducerData& p) { return Producers::ProducerRules::IsStorageLocked(p, xp); });
}

std::set<Data::TileType> MergeGridCountCache::AvailableResources() const {
    const int xp = XpLevel();
    std::set<Data::TileType> result, deprecated;
    for (const auto& [key, counts] : cache_) {
        // Merge still counts trapped tiles, so a trapped producer's products are included.
        if (counts.Merge < 1) continue;
        const Data::TileData* definition = Definition(key.first, key.second);
        if (!definition || !definition->Producer) continue;
        const Data::ProducerData& producer = *definition->Producer;
        if (Producers::ProducerRules::IsDeprecated(producer, xp)) {
            // Adds neither the kind nor its products, though another producer's products may still
            // bring the kind in. The set gives one log line per kind, however many levels are
            // held.
            deprecated.insert(key.first);
            continue;
        }
        result.insert(key.first);
        dataLoader_->TileConfig().GetProducedTypes(*definition, result);
    }
    for (Data::TileType type : deprecated) Engine::Log::Info("Deprecated producer: " + ToString(type));
    return result;
}

std::set<MergeGridCountCache::Key> MergeGridCountCache::GetAvailableProducersOf(Data::TileType targetType, int) const {
    std::set<Key> result;
    std::set<Data::TileType> followed;
    // Starts from every kind tallied, boxed ones included; followed is shared across the starts.
    for (const auto& [key, counts] : cache_)
        Producers::ProducerChains::CollectProducersOf(dataLoader_->TileConfig(), key.first, result, targetType,
                                                      followed);
    return result;
}

// Starts from the given kind whether or not the board holds it, with a fresh followed set per
// call.
void MergeGridCountCache::CollectProducersOf(Data::TileType type, std::set<Key>& result, Data::TileType targetType,
                                             int) const {
    std::set<Data::TileType> followed;
    Producers::ProducerChains::CollectProducersOf(dataLoader_->TileConfig(), type, result, targetType, followed);
}

}  // namespace Pebblefen::Board
