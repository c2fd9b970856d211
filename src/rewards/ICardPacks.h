#pragma once
// Card packs between the reward queue (the board's) and the collections: the queue asks the
// collections to open a pack it releases; the card-pack popup asks the queue how many packs
// still wait (UnopenedPacksSignal) and, with OpenAllPacksSignal, to open all of them into the
// popup's ledger row. The popup lives beside the user interface, the queue in the game scene:
// they meet on the bus.
#include <string>
#include <vector>

#include "data/MergeGridData.h"
#include "data/RewardData.h"
#include "data/TileType.h"

namespace Pebblefen::Rewards {

class ICardPacks {
public:
    virtual ~ICardPacks() = default;
    // Opens the queue's head pack as a ledger row under the item's claim key and shows it; false
    // when the pack must stay queued (its definition is unknown). A claim held already opens
    // nothing and answers true, so the pack leaves.
    virtual bool GrantShards(const Data::RewardQueueItem& item) = 0;
    // Rolls the packs onto the pending ledger row in one save; true when the row took them (the
    // out lists then hold the shards added and the positions of the new ones among them).
    virtual bool OpenOnto(const std::string& ledgerRowId, const std::vector<Data::RewardQueueItem>& packs,
                          const std::vector<Data::RewardData>* shownRewards, std::vector<Data::RewardData>& added,
                          std::vector<int>& addedNewIndexes) = 0;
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
