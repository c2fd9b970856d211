/*
 * Values and removes surplus shard copies by combining the current collection's list with the
 * record's counts. Both GetAmount and RemoveFrom go through OrderedShards, which caches the sorted
 * list under the collection's name. RemoveFrom changes only the state it is handed, while Remove
 * applies it to the saved record.
 */
#include "collections/ShardDuplicates.h"

#include <algorithm>

#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "rewards/ICollectionResolver.h"

namespace Pebblefen::Collections {

ShardDuplicates::ShardDuplicates(std::shared_ptr<Rewards::ICollectionResolver> resolver,
                                 std::shared_ptr<CollectionRecord> record)
    : resolver_(std::move(resolver)), record_(std::move(record)) {}

const std::vector<ShardDuplicates::ShardEntry>& ShardDuplicates::OrderedShards() const {
    const Data::CollectionData* current = resolver_->Current();
    const std::string name = current ? current->Name() : std::string();
    // built_ tells a list never built from one built without a collection, since both have an
    // empty name. Changed contents under the same name don't trigger a rebuild.
    if (built_ && name == shardsBuiltFor_) return ordered_;
    shardsBuiltFor_ = name;
    built_ = true;
    ordered_.clear();
    if (current)
        for (const auto& set : current->CollectionSets) {
            if (!set) continue;
            // Entries point into the collection's own shard data, so they are valid only while
            // that data stays in place.
            for (std::size_t k = 0; k < set->Shards.size(); ++k)
                ordered_.push_back({Data::CollectionData::ShardId(*set, k), set->Shards[k].Rarity, &set->Shards[k]});
        }
    std::stable_sort(ordered_.begin(), ordered_.end(),
                     [](const ShardEntry& a, const ShardEntry& b) { return a.Rarity > b.Rarity; });
    return ordered_;
}

int ShardDuplicates::GetAmount() const {
    const auto& held = record_->Data().CollectedShards;
    int amount = 0;
    for (const auto& shard : OrderedShards()) {
        auto it = held.find(shard.Id);
        // Four copies of a 3-star shard add (4 - 1) * 3 = 9.
        if (it != held.end() && it->second > 1) amount += (it->second - 1) * shard.Rarity;
    }
    return amount;
}

int ShardDuplicates::RemoveFrom(Data::CollectionState& state, int amount) const {
    const auto& ordered = OrderedShards();
    int remaining = amount;
    std::size_t position = 0;
    while (position < ordered.size() && remaining > 0) {
        const ShardEntry& shard = ordered[position];
        auto it = state.CollectedShards.find(shard.Id);
        // A successful take stays on the same shard, so several copies can go before the walk
        // moves on. Owing 4 with one spare 5-star and one spare 3-star copy skips the first, takes
        // the second and returns 3. Each pass lowers a count or advances, so the loop ends.
        if (it != state.CollectedShards.end() && it->second > 1 && remaining >= shard.Rarity) {
            --it->second;
            Engine::Log::Info("Removed duplicate: " + shard.Id + " (rarity " + std::to_string(shard.Rarity) + ")");
            remaining -= shard.Rarity;
        } else {
            ++position;
        }
    }
    const int removed = amount - std::max(remaining, 0);
    Engine::Log::Info("Requested removal: " + std::to_string(amount) + ", actual removal " +
                      std::to_string(amount <= 0 ? 0 : removed));
    return amount <= 0 ? 0 : removed;
}

void ShardDuplicates::Remove(int amount) {
    RemoveFrom(record_->Data(), amount);
    record_->ForceSave();
}

}  // namespace Pebblefen::Collections
