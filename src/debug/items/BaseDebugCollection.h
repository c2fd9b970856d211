#pragma once
// The collection items: "Complete Collection Set" (a sub-menu of the current collection's sets,
// "{title}\n(+{missing})" or "{title}\n(done)"; a tap grants the set's missing shards) and
// "Reward Missing Shards" (every missing shard of every set, the rarest first). Both grant
// through the reward ledger, every shard shown as new; a shard held with a count of 0 counts
// as owned. Without a current collection they do nothing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/RewardData.h"
#include "debug/menu/DebugGridMenuItem.h"
#include "framework/data/ISaveManager.h"

namespace Pebblefen::Data {
class CollectionState;
struct CollectionData;
struct CollectionSetData;
}  // namespace Pebblefen::Data
namespace Pebblefen::Rewards {
class ICollectionResolver;
struct RewardSet;
}  // namespace Pebblefen::Rewards

namespace Pebblefen::Debug {

struct DebugCollectionServices {
    std::shared_ptr<Rewards::ICollectionResolver> collections;
    std::shared_ptr<Framework::Data::ISaveManager<Data::CollectionState>> record;
    // The reward ledger's grant (no claim keys, the shards' crystal-ball popup).
    std::function<bool(const Rewards::RewardSet&)> grant;
};

// A shard reward per shard of `set` the record does not hold, in shard order.
std::vector<Data::RewardData> MissingSetShards(const Data::CollectionSetData& set, const Data::CollectionState& owned);

class DebugCompleteCollectionSet final : public DebugGridMenuItem {
public:
    DebugCompleteCollectionSet(std::shared_ptr<Data::GameData> gameData,
                               std::shared_ptr<DebugMenuCatalog> allDebugActions, DebugCollectionServices services)
        : DebugGridMenuItem(std::move(gameData), std::move(allDebugActions)), s_(std::move(services)) {}
    std::string Name() const override { return "Complete Collection Set"; }
    void Invoke() override;

private:
    void CompleteSet(const Data::CollectionData& collection, const Data::CollectionSetData& set) const;
    DebugCollectionServices s_;
};

class DebugRewardMissingCollectionShards final : public BaseDebugMenuItem {
public:
    explicit DebugRewardMissingCollectionShards(DebugCollectionServices services) : s_(std::move(services)) {}
    std::string Name() const override { return "Reward Missing Shards"; }
    void Invoke() override;

private:
    DebugCollectionServices s_;
};

}  // namespace Pebblefen::Debug
