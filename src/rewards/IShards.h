#pragma once
// What the reward widgets ask of the collections: how many cards of the active collection with
// a rarity in a range the player still lacks. The collections implement it; without them no
// card counts as missing.
namespace Pebblefen::Rewards {

class IShards {
public:
    virtual ~IShards() = default;
    // Cards with minRarity <= rarity <= maxRarity not collected yet.
    virtual int GetUncollectedShardsRange(int minRarity, int maxRarity) const = 0;
};

}  // namespace Pebblefen::Rewards
