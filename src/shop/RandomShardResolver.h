#pragma once
// Random shards made concrete. A "RandomShard" pack line (a shard of a rarity, to be chosen)
// becomes a "Shard" line of the active collection, drawn from the candidates saved for its pack
// (OfferSaveData::GuaranteedShardCandidates) or, when asked, from a freshly computed list; the
// draw prefers a shard that would complete its set.
//
// A computed list prefers a shard that finishes a set, then spreads over as many sets as
// possible, the sets nearest to complete first.
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "data/offers/OfferTypes.h"
#include "platform/di/Deps.h"

namespace Engine {
class IRandomSource;
}
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}
namespace Pebblefen::Rewards {
class ICollectionResolver;
class IShards;
}  // namespace Pebblefen::Rewards

namespace Pebblefen::Shop {

class OfferSaveData;

class RandomShardResolver {
public:
    static constexpr int kDefaultCandidateCount = 3;

    using OfferRecord = Framework::Data::ISaveManager<OfferSaveData>;
    using Deps =
        Di::Deps<OfferRecord, Rewards::IShards, Rewards::ICollectionResolver, Di::Optional<Engine::IRandomSource>>;
    RandomShardResolver(std::shared_ptr<OfferRecord> offers, std::shared_ptr<Rewards::IShards> shards,
                        std::shared_ptr<Rewards::ICollectionResolver> collections,
                        Di::Optional<Engine::IRandomSource> random = {});

    // The lines with every "RandomShard" line replaced by a "Shard" line; unresolvable ones are
    // dropped (with an error in the log), the order kept.
    std::vector<Data::CurrencyPackItem> Resolve(const std::string& packId,
                                                const std::vector<Data::CurrencyPackItem>& items,
                                                bool generateIfMissing);
    // Empty when nothing fits.
    std::vector<std::string> ComputeCandidates(const Data::CurrencyPackItem* randomShardItem) const;
    bool CandidatesResolveInCurrentCollection(const std::vector<std::string>& candidates) const;
    bool CandidatesAreUncollected(const std::vector<std::string>& candidates) const;
    bool CompletesSet(const std::string& shardId) const;

private:
    std::optional<Data::CurrencyPackItem> ResolveItem(const std::string& packId, const Data::CurrencyPackItem& item,
                                                      bool generateIfMissing);
    std::size_t Pick(std::size_t count);

    std::shared_ptr<OfferRecord> offers_;
    std::shared_ptr<Rewards::IShards> shards_;
    std::shared_ptr<Rewards::ICollectionResolver> collections_;
    Di::Optional<Engine::IRandomSource> random_;
    std::mt19937 fallback_{7};  // without a random source (tools, tests)
};

}  // namespace Pebblefen::Shop
