#pragma once
// Opens card packs into shards of the current collection. A pack of `Size` shards first takes its
// guarantee: with GuaranteedNew, a shard the player lacks at the highest rarity at or below the
// guaranteed one that still has one (then, when that was below, one of the guaranteed rarity, new
// or not); without, one of the guaranteed rarity. The rest are drawn by the pack's rarity weights.
// A pick of a rarity whose pity count reached its threshold is drawn among the new shards of it
// when there are any. A pack never holds a shard twice; a shard is new when the player holds
// none, it is not already on the ledger row being filled, and the pack has not picked it as new.
//
// GrantShards opens the head of the reward queue as one ledger row under the queue item's claim
// key (without a season: 20 energy); OpenOnto rolls several packs onto the card-pack popup's
// pending row in one ledger save, or nothing.
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/MergeGridData.h"
#include "data/RewardData.h"
#include "data/records/CollectionState.h"
#include "platform/di/Deps.h"
#include "rewards/IShards.h"

namespace Di {
class SignalBus;
}  // namespace Di
namespace Engine {
class IRandomSource;
}  // namespace Engine
namespace Pebblefen::Data {
class IDataLoader;
struct CardPackData;
}  // namespace Pebblefen::Data
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Rewards {
class RewardLedger;
}  // namespace Pebblefen::Rewards

namespace Pebblefen::Collections {

class PityTracker;

class CardPackOpener {
public:
    using ShardEntry = Rewards::IShards::ShardEntry;
    using CollectionRecord = Framework::Data::ISaveManager<Data::CollectionState>;
    using Deps = Di::Deps<Rewards::IShards, PityTracker, CollectionRecord, Data::IDataLoader, Engine::IRandomSource,
                          Di::Optional<Rewards::RewardLedger>, Di::Optional<Di::SignalBus>>;

    static constexpr const char* OpenPackReason = "OpenPack";
    static constexpr const char* NoCollectionReason = "OpenPackNoCollection";
    static constexpr const char* FragmentsTitleKey = "FRAGMENTS_FOUND_TITLE";
    static constexpr const char* NoCollectionTitleKey = "REWARDS_FOUND_TITLE";

    // The collections' word that packs were rolled: one per pack, and the shards a grant added.
    struct CardPackOpenedSignal {
        int GuaranteedRarity = 0;
    };
    struct ShardsCollectedSignal {
        int Amount = 0;
    };

    CardPackOpener(std::shared_ptr<Rewards::IShards> shards, std::shared_ptr<PityTracker> pity,
                   std::shared_ptr<CollectionRecord> record, std::shared_ptr<Data::IDataLoader> data,
                   std::shared_ptr<Engine::IRandomSource> random, Di::Optional<Rewards::RewardLedger> ledger = {},
                   Di::Optional<Di::SignalBus> signals = {});

    // A season runs: the record names an active instance.
    bool SeasonRunning() const;
    // Opens one queued pack onto a ledger row of its own; a claim the ledger holds opens nothing.
    void GrantShards(const Data::RewardQueueItem& item);
    // Rolls the packs onto the pending row; false (out lists empty) when no season runs, the row
    // is not pending or the ledger refuses the extension.
    bool OpenOnto(const std::string& ledgerRowId, const std::vector<Data::RewardQueueItem>& packs,
                  const std::vector<Data::RewardData>* shownRewards, std::vector<Data::RewardData>& added,
                  std::vector<int>& addedNewIndexes);
    // Rolls one pack, appending its shard rewards and the positions of the new ones. A pack
    // without a definition adds nothing and returns false.
    bool RollPack(const Data::RewardQueueItem& pack, std::set<std::string>& pending,
                  std::vector<Data::RewardData>& rewards, std::vector<int>& newIndexes);
    std::vector<ShardEntry> SelectShards(const Data::CardPackData& packData, const std::set<std::string>& pending);
    // The rarity of the guaranteed new shard, -1 when none is left at or below `rarity`.
    int ComputeGuaranteedNewRarity(int rarity, const std::set<std::string>& pending) const;

private:
    bool Collected(const std::string& id) const;

    std::shared_ptr<Rewards::IShards> shards_;
    std::shared_ptr<PityTracker> pity_;
    std::shared_ptr<CollectionRecord> record_;
    std::shared_ptr<Data::IDataLoader> data_;
    std::shared_ptr<Engine::IRandomSource> random_;
    Di::Optional<Rewards::RewardLedger> ledger_;
    Di::Optional<Di::SignalBus> signals_;
};

}  // namespace Pebblefen::Collections
