#pragma once
// The collections as far as the reward popups need them, standing in for the collections
// feature: it opens card packs into shards of the current collection (ICardPacks), answers which
// shards are still missing, and watches the collection record. When a set becomes complete and
// its reward is not marked collected, the set's popup ("CollectionRewardView") is queued; once
// every set is marked, the collection's final popup ("CollectionFinalRewardView"). The check runs
// too when the island is visible after a load, so a popup that a stop cut short comes again.
//
// A pack rolls `Size` shards: the first of at least the guaranteed rarity (one the player lacks
// when the pack guarantees a new card and such a shard exists), the others by the pack's rarity
// weights. A shard is new when the player held none before it (a second copy in the same pack
// is a duplicate).
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"
#include "rewards/CollectionCatalog.h"
#include "rewards/ICardPacks.h"
#include "rewards/IShards.h"

namespace Di {
class SignalBus;
}  // namespace Di
namespace Engine {
class IRandomSource;
}  // namespace Engine
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Data {
class IDataLoader;
class CollectionState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Core {
class ILocalizedTextProvider;
}  // namespace Pebblefen::Core

namespace Pebblefen::Rewards {

class ICloudsCleared;
struct StoryDialogsLookup;
class ShowRewardViewCommand;

class CollectionsStandIn final : public ICardPacks, public IShards, public Di::IInitializable {
public:
    using CollectionRecord = Framework::Data::ISaveManager<Data::CollectionState>;
    using Interfaces = Di::Interfaces<ICardPacks, IShards>;
    using Deps = Di::Deps<CollectionCatalog, CollectionRecord, Data::IDataLoader, Di::Optional<Engine::IRandomSource>,
                          Di::SignalBus, ShowRewardViewCommand, StoryDialogsLookup, Core::ILocalizedTextProvider,
                          Di::Optional<ICloudsCleared>>;

    // After a shard was collected: card-pack badges follow the collection.
    struct RefreshBadgeSignal {};

    static constexpr const char* SetTitleKey = "COLLECTION_SET_COMPLETE_TITLE";
    static constexpr const char* FinalTitleKey = "COLLECTION_COMPLETE_TITLE";

    CollectionsStandIn(std::shared_ptr<CollectionCatalog> catalog, std::shared_ptr<CollectionRecord> record,
                       std::shared_ptr<Data::IDataLoader> data, Di::Optional<Engine::IRandomSource> random,
                       std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<ShowRewardViewCommand> views = {},
                       std::shared_ptr<StoryDialogsLookup> dialogs = {},
                       std::shared_ptr<Core::ILocalizedTextProvider> texts = {},
                       Di::Optional<ICloudsCleared> clouds = {});

    void Initialize() override;

    Opened OpenPack(Data::TileType type, int level, int seed) override;
    // Shards of the current collection with a rarity in [minRarity, maxRarity] the player lacks.
    std::vector<const CollectionShard*> UncollectedShards(int minRarity, int maxRarity) const;
    int GetUncollectedShardsRange(int minRarity, int maxRarity) const override {
        return static_cast<int>(UncollectedShards(minRarity, maxRarity).size());
    }
    bool IsSetComplete(const CollectionSet& set) const;
    // Queues the popups now due (each at most once until it closes).
    void CheckCompletions();

    const CollectionCatalog& Catalog() const { return *catalog_; }

private:
    bool Holds(const std::string& shardId) const;
    void ShowSet(const CollectionDefinition& collection, const CollectionSet& set);
    void ShowFinal(const CollectionDefinition& collection);
    std::string Text(const char* key) const;
    // The running collection event: its instance id and the part before "__".
    std::pair<std::string, std::string> EventIds(const CollectionDefinition& collection) const;

    std::shared_ptr<CollectionCatalog> catalog_;
    std::shared_ptr<CollectionRecord> record_;
    std::shared_ptr<Data::IDataLoader> data_;
    Di::Optional<Engine::IRandomSource> random_;
    std::mt19937 fallback_{20};  // without a random source (tools, tests)
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<ShowRewardViewCommand> views_;
    std::shared_ptr<StoryDialogsLookup> dialogs_;
    std::shared_ptr<Core::ILocalizedTextProvider> texts_;
    std::set<std::string> showing_;  // ids of the popups queued and not closed yet
    Di::Optional<ICloudsCleared> clouds_;
    Di::Subscription collected_, cleared_;
};

}  // namespace Pebblefen::Rewards
