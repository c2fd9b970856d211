#pragma once
// What the reward widgets and the offers ask of the collections: which cards of the current
// collection with a rarity in a range the player still lacks, and when that may have changed;
// which cards the current collection has, which are held and how far each set is. The
// collections' Shards serves it; without them no card counts as missing.
#include <functional>
#include <string>
#include <vector>

#include "data/CollectionData.h"
#include "platform/di/Subscription.h"

namespace Pebblefen::Rewards {

class IShards {
public:
    struct ShardEntry {
        std::string Id;  // "{set}_{index}"
        int Rarity = 0;
        const Data::CollectionShardData* Shard = nullptr;  // its definition, when known
    };

    virtual ~IShards() = default;
    // Cards with minRarity <= rarity <= maxRarity not collected yet, in the order of AllShards.
    virtual std::vector<ShardEntry> GetUncollectedShardsRange(int minRarity, int maxRarity) const = 0;
    // `handler` runs each time the player's cards change (a card collected), until the
    // subscription is dropped.
    virtual Di::Subscription OnShardsChanged(std::function<void()> handler) = 0;
    // Every card of the active collection, set by set in order (none without a collection).
    virtual std::vector<ShardEntry> AllShards() const = 0;
    // The player holds at least one of the card (a count of 0 is not held).
    virtual bool IsCollected(const std::string& shardId) const = 0;
    // The cards of that rarity of the active collection not held, in the order of AllShards.
    virtual std::vector<ShardEntry> GetUncollectedShards(int rarity) const = 0;
    // Distinct cards held whose set part (CollectionState::GetSetId) is `setId`.
    virtual int GetSetProgress(const std::string& setId) const = 0;
};

}  // namespace Pebblefen::Rewards
