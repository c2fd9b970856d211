#pragma once
// What the collections count toward the achievements' statistics. The achievements sit beside
// the collections (neither may include the other), so they meet here: the achievements' stat
// feeds serve it and turn each fact into its statistic; without them nothing is counted.
namespace Pebblefen::Rewards {

class ICollectionStats {
public:
    virtual ~ICollectionStats() = default;
    // A card pack was rolled into shards: "CardPackOpened" and "CardPackOpened_{rarity}" by 1,
    // the rarity being the pack's guaranteed one.
    virtual void CardPackOpened(int guaranteedRarity) = 0;
    // A pack opening added `amount` shards to a ledger row: "ShardsCollected" by that amount.
    virtual void ShardsCollected(int amount) = 0;
};

}  // namespace Pebblefen::Rewards
