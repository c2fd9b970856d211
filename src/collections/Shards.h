#pragma once
// Every shard of the current collection by id and which of them the player holds, read from the
// collection record's counts (1 is collected once; 0 or absent is not collected). The id list is
// cached for the collection it was built for and rebuilt when the current collection changes
// by name. It tells its listeners each time the reward granters collect a card.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/records/CollectionState.h"
#include "platform/di/Deps.h"
#include "rewards/IShards.h"

namespace Di {
class SignalBus;
}  // namespace Di
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Rewards {
class ICollectionResolver;
}  // namespace Pebblefen::Rewards

namespace Pebblefen::Collections {

class Shards final : public Rewards::IShards {
public:
    using CollectionRecord = Framework::Data::ISaveManager<Data::CollectionState>;
    using Interfaces = Di::Interfaces<Rewards::IShards>;
    using Deps = Di::Deps<Rewards::ICollectionResolver, CollectionRecord, Di::Optional<Di::SignalBus>>;

    Shards(std::shared_ptr<Rewards::ICollectionResolver> resolver, std::shared_ptr<CollectionRecord> record,
           Di::Optional<Di::SignalBus> signals = {});

    // Set by set in list order, shard by shard within a set; empty without a current collection.
    std::vector<ShardEntry> AllShards() const override { return Built(); }
    const std::vector<ShardEntry>& Built() const;
    std::vector<ShardEntry> GetUncollectedShards(int rarity) const override {
        return GetUncollectedShardsRange(rarity, rarity);
    }
    std::vector<ShardEntry> GetUncollectedShardsRange(int minRarityInclusive, int maxRarityInclusive) const override;
    bool IsCollected(const std::string& shardId) const override;
    int GetSetProgress(const std::string& setId) const override;
    Di::Subscription OnShardsChanged(std::function<void()> handler) override;

private:
    std::shared_ptr<Rewards::ICollectionResolver> resolver_;
    std::shared_ptr<CollectionRecord> record_;
    Di::Optional<Di::SignalBus> signals_;
    mutable std::string allShardsBuiltFor_;
    mutable bool built_ = false;
    mutable std::vector<ShardEntry> allShards_;
};

}  // namespace Pebblefen::Collections
