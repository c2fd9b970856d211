#pragma once
// What the reward widgets ask of the collections: how many cards of the active collection with
// a rarity in a range the player still lacks, and when that may have changed. The collections
// implement it (CollectionsStandIn until they exist); without them no card counts as missing.
#include <functional>

#include "platform/di/Subscription.h"

namespace Pebblefen::Rewards {

class IShards {
public:
    virtual ~IShards() = default;
    // Cards with minRarity <= rarity <= maxRarity not collected yet.
    virtual int GetUncollectedShardsRange(int minRarity, int maxRarity) const = 0;
    // `handler` runs each time the player's cards change (a card collected), until the
    // subscription is dropped.
    virtual Di::Subscription OnShardsChanged(std::function<void()> handler) = 0;
};

}  // namespace Pebblefen::Rewards
