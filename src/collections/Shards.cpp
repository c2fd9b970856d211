/*
 * Answers which shards exist and which are held by joining a cached list with the record's live
 * counts. Built supplies the list and IsCollected the holdings, so collecting a shard needs no
 * rebuild. Change notices are passed on from the signal bus when there is one.
 */
#include "collections/Shards.h"

#include "framework/data/ISaveManager.h"
#include "platform/di/SignalBus.h"
#include "rewards/ICollectionResolver.h"
#include "rewards/RewardGranters.h"

namespace Pebblefen::Collections {

Shards::Shards(std::shared_ptr<Rewards::ICollectionResolver> resolver, std::shared_ptr<CollectionRecord> record,
               Di::Optional<Di::SignalBus> signals)
    : resolver_(std::move(resolver)), record_(std::move(record)), signals_(std::move(signals)) {}

const std::vector<Rewards::IShards::ShardEntry>& Shards::Built() const {
    const Data::CollectionData* current = resolver_->Current();
    const std::string name = current ? current->Name() : std::string();
    // The flag is needed because an empty name also stands for no current collection. The returned
    // reference is to the cache itself, so a later rebuild changes what its holder sees.
    if (built_ && name == allShardsBuiltFor_) return allShards_;
    allShardsBuiltFor_ = name;
    built_ = true;
    allShards_.clear();
    if (current)
        for (const auto& set : current->CollectionSets) {
            if (!set) continue;
            for (std::size_t k = 0; k < set->Shards.size(); ++k)
                allShards_.push_back({Data::CollectionData::ShardId(*set, k), set->Shards[k].Rarity, &set->Shards[k]});
        }
    return allShards_;
}

// Both bounds count, so 2 to 4 takes in 2, 3 and 4, and a minimum above the maximum gives an empty
// list.
std::vector<Rewards::IShards::ShardEntry> Shards::GetUncollectedShardsRange(int minRarityInclusive,
                                                                            int maxRarityInclusive) const {
    std::vector<ShardEntry> out;
    for (const auto& shard : Built())
        if (shard.Rarity >= minRarityInclusive && shard.Rarity <= maxRarityInclusive && !IsCollected(shard.Id))
            out.push_back(shard);
    return out;
}

bool Shards::IsCollected(const std::string& shardId) const {
    const auto& held = record_->Data().CollectedShards;
    auto it = held.find(shardId);
    return it != held.end() && it->second > 0;
}

// Counts distinct shards, not copies: counts of 3, 1 and 0 in a set give 2. It scans the record
// instead of the cached list, so a set outside the current collection can be counted too.
int Shards::GetSetProgress(const std::string& setId) const {
    int held = 0;
    for (const auto& [id, count] : record_->Data().CollectedShards)
        if (count > 0 && Data::CollectionState::GetSetId(id) == setId) ++held;
    return held;
}

Di::Subscription Shards::OnShardsChanged(std::function<void()> handler) {
    // Without a bus the caller gets an empty subscription and the handler is never called.
    if (!signals_) return {};
    return signals_->Subscribe<Rewards::ShardRewardGranter::ShardCollectedSignal>(
        [handler = std::move(handler)](const Rewards::ShardRewardGranter::ShardCollectedSignal&) { handler(); });
}

}  // namespace Pebblefen::Collections
