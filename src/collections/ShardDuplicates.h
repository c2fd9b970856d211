#pragma once
// The duplicate copies the player owns of the current collection's shards: every copy above the
// first. Their value, the fortune shop's currency, is each surplus copy's stars. Removal walks the
// shards from the most stars down and takes whole copies while they fit the amount still owed,
// so it can fall short (no duplicate left small enough); a collected shard always keeps one copy.
//
//   duplicates.GetAmount();   // A (5 stars) x3, B (3) x2, C (1) x6 -> 18
//   duplicates.Remove(7);     // A x2, B x2, C x4 -> 11, and the record is saved at once
#include <memory>
#include <string>
#include <vector>

#include "data/records/CollectionState.h"
#include "platform/di/Deps.h"
#include "rewards/IShards.h"

namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Rewards {
class ICollectionResolver;
}  // namespace Pebblefen::Rewards

namespace Pebblefen::Collections {

class ShardDuplicates {
public:
    using ShardEntry = Rewards::IShards::ShardEntry;
    using CollectionRecord = Framework::Data::ISaveManager<Data::CollectionState>;
    using Deps = Di::Deps<Rewards::ICollectionResolver, CollectionRecord>;

    ShardDuplicates(std::shared_ptr<Rewards::ICollectionResolver> resolver, std::shared_ptr<CollectionRecord> record);

    // Every shard of the current collection, most stars first; equal stars keep set and shard order.
    const std::vector<ShardEntry>& OrderedShards() const;
    int GetAmount() const;
    // Takes duplicates worth up to `amount` out of the record's counts (without saving); returns
    // what was taken.
    int RemoveFrom(Data::CollectionState& state, int amount) const;
    // RemoveFrom on the record, then a forced save (also when nothing was taken).
    void Remove(int amount);

private:
    std::shared_ptr<Rewards::ICollectionResolver> resolver_;
    std::shared_ptr<CollectionRecord> record_;
    mutable std::string shardsBuiltFor_;
    mutable bool built_ = false;
    mutable std::vector<ShardEntry> ordered_;
};

}  // namespace Pebblefen::Collections
