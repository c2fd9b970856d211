#pragma once
// Grants one pack line at once, for packs applied without the store (free or gem-priced packs of
// the home-screen slots): currencies through the wallet ("Seed1" to "Seed3" are the producer
// seeds), shards into the collection record, a random shard of a rarity drawn from the saved
// candidates, decorations as unlocks, tiles into the board's reward queue, and card packs through
// the reward granters as on the purchase road.
#include <memory>
#include <random>

#include "data/offers/OfferTypes.h"
#include "platform/di/Deps.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class IRandomSource;
}
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}
namespace Pebblefen::Data {
class PlayerState;
class CollectionState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Rewards {
class CurrencyTracker;
class IShards;
}  // namespace Pebblefen::Rewards

namespace Pebblefen::Shop {

class OfferSaveData;

class PackItemGranter {
public:
    static constexpr const char* kReason = "PackItem";
    static constexpr const char* kShardReason = "GuaranteedShardOffer";

    using PlayerRecord = Framework::Data::ISaveManager<Data::PlayerState>;
    using CollectionRecord = Framework::Data::ISaveManager<Data::CollectionState>;
    using OfferRecord = Framework::Data::ISaveManager<OfferSaveData>;
    using Deps = Di::Deps<Rewards::CurrencyTracker, Di::SignalBus, PlayerRecord, Rewards::IShards, CollectionRecord,
                          OfferRecord, Di::Optional<Engine::IRandomSource>>;
    PackItemGranter(std::shared_ptr<Rewards::CurrencyTracker> wallet, std::shared_ptr<Di::SignalBus> signals,
                    std::shared_ptr<PlayerRecord> player, std::shared_ptr<Rewards::IShards> shards,
                    std::shared_ptr<CollectionRecord> collection, std::shared_ptr<OfferRecord> offers,
                    Di::Optional<Engine::IRandomSource> random = {});

    void GrantCurrencyItem(const Data::CurrencyPackItem& item);

private:
    void GrantShard(const Data::CurrencyPackItem& item);
    void GrantRandomShard(const Data::CurrencyPackItem& item);

    std::shared_ptr<Rewards::CurrencyTracker> wallet_;
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<PlayerRecord> player_;
    std::shared_ptr<Rewards::IShards> shards_;
    std::shared_ptr<CollectionRecord> collection_;
    std::shared_ptr<OfferRecord> offers_;
    Di::Optional<Engine::IRandomSource> random_;
    std::mt19937 fallback_{11};
};

}  // namespace Pebblefen::Shop
