#pragma once
// The pity rule's counters: for each rarity, the duplicates rolled in a row (across packs), kept in
// the collection record and saved at every pick. Once a rarity's count reaches the current
// collection's threshold, its next pick is drawn among the shards the player lacks (when the remote
// "IsPitySystemEnabled" is on and such a shard exists); a new pick sets the count back to 0. A
// rarity without a threshold never forces. The counters keep counting while the rule is off.
#include <climits>
#include <memory>

#include "data/records/CollectionState.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Core {
class IServerSettings;
}  // namespace Pebblefen::Core
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Rewards {
class ICollectionResolver;
}  // namespace Pebblefen::Rewards

namespace Pebblefen::Collections {

class PityTracker {
public:
    static constexpr const char* EnabledSetting = "IsPitySystemEnabled";
    static constexpr int NoThreshold = INT_MAX;

    using CollectionRecord = Framework::Data::ISaveManager<Data::CollectionState>;
    using Deps = Di::Deps<Rewards::ICollectionResolver, CollectionRecord, Di::Optional<Core::IServerSettings>>;

    PityTracker(std::shared_ptr<Rewards::ICollectionResolver> resolver, std::shared_ptr<CollectionRecord> record,
                Di::Optional<Core::IServerSettings> settings = {});

    void RecordShardGranted(int rarity, bool isNew);
    // A new season or a prestige reset: every counter goes, saved at once.
    void ResetAllCounters();
    bool IsPityTriggered(int rarity) const;
    // The current collection's threshold of the rarity; NoThreshold without one.
    int GetThreshold(int rarity) const;
    // Without remote settings the rule is on.
    bool IsEnabled() const;

private:
    std::shared_ptr<Rewards::ICollectionResolver> resolver_;
    std::shared_ptr<CollectionRecord> record_;
    Di::Optional<Core::IServerSettings> settings_;
};

}  // namespace Pebblefen::Collections
