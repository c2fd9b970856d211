#pragma once
// The collections' analytics: shards earned, a set or the whole collection completed, a
// fortune-shop purchase, a prestige round begun and the book's screens opened. Every event names
// the current collection and, once prestige has begun on it, its prestige level; numbers go as
// decimal text.
//
//   analytics.ShardsEarned({{"Harbour_2", 1}}, rowId);   // one "Collection" event per held shard
//   analytics.SetCompleted("Harbour");                   // and CollectionCompleted() after the last set
#include <map>
#include <memory>
#include <string>

#include "data/RewardData.h"
#include "data/records/CollectionState.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Core {
class ISendAnalyticsCommand;
}  // namespace Pebblefen::Core
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Rewards {
class ICollectionResolver;
class RewardInfo;
}  // namespace Pebblefen::Rewards

namespace Pebblefen::Collections {

class CollectionsAnalytics {
public:
    using CollectionRecord = Framework::Data::ISaveManager<Data::CollectionState>;
    using Deps = Di::Deps<Rewards::ICollectionResolver, CollectionRecord, Di::Optional<Core::ISendAnalyticsCommand>,
                          Di::Optional<Rewards::RewardInfo>>;

    CollectionsAnalytics(std::shared_ptr<Rewards::ICollectionResolver> resolver,
                         std::shared_ptr<CollectionRecord> record,
                         Di::Optional<Core::ISendAnalyticsCommand> analytics = {},
                         Di::Optional<Rewards::RewardInfo> rewardInfo = {});

    void ShardsEarned(const std::map<std::string, int>& shards, const std::string& transactionId);
    void SetCompleted(const std::string& setId);
    void CollectionCompleted();
    void BuyFortuneShopItem(const Data::RewardData& reward);
    void PrestigeStarted();
    void ScreenViewCollections();
    void ScreenViewCollectionsSet(const std::string& setId);
    void ScreenViewCollectionsFortuneShop();

    // Held shards (count above 0) of the current collection's sets.
    int NumberOfShardsCollected() const;
    // Claimed set rewards of the current collection's sets.
    int NumberOfSetsCompleted() const;
    // Shards of that set the record lists, whatever their count.
    int GetSetProgress(const std::string& setId) const;

private:
    using Parameters = std::vector<std::pair<std::string, std::string>>;
    std::string CollectionId() const;
    void AddPrestigeLevel(Parameters& parameters) const;
    void Send(const char* event, const Parameters& parameters);

    std::shared_ptr<Rewards::ICollectionResolver> resolver_;
    std::shared_ptr<CollectionRecord> record_;
    Di::Optional<Core::ISendAnalyticsCommand> analytics_;
    Di::Optional<Rewards::RewardInfo> rewardInfo_;
};

}  // namespace Pebblefen::Collections
