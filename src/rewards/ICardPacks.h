#pragma once
// Card packs between the reward queue (the board's) and the collections: the queue asks the
// collections to open a pack it releases; the card-pack popup asks the queue how many packs
// still wait (UnopenedPacksSignal) and, with OpenAllPacksSignal, to open all of them into the
// popup's ledger row. The popup lives beside the user interface, the queue in the game scene:
// they meet on the bus.
#include <string>
#include <vector>

#include "data/RewardData.h"
#include "data/TileType.h"

namespace Pebblefen::Rewards {

class ICardPacks {
public:
    struct Opened {
        std::vector<Data::RewardData> Rewards;  // the shards rolled
        std::vector<int> NewIndexes;            // the ones the player did not hold before
    };
    virtual ~ICardPacks() = default;
    // Rolls the pack's shards (none when the pack or the collection is unknown).
    virtual Opened OpenPack(Data::TileType type, int level, int seed) = 0;
};

// How many card packs wait in the main board's reward queue unopened; the queue answers in the
// signal, synchronously (0 when no queue listens).
struct UnopenedPacksSignal {
    int Count = 0;
};

// The card-pack popup's request to open every waiting pack into its ledger row; the queue
// writes the last three fields back, synchronously.
struct OpenAllPacksSignal {
    std::string LedgerRowId;
    std::vector<Data::RewardData> ShownRewards;
    std::vector<Data::RewardData> AddedRewards;
    std::vector<int> AddedNewIndexes;  // indexes into AddedRewards
    int PacksOpened = 0;
};

}  // namespace Pebblefen::Rewards
