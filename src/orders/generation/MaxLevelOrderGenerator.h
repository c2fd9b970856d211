#pragma once
// Max-level slots: several copies of the top item of a chain the player already owns. Chains
// considered are plain ones (no producer, no consumable, every level mergeable) made by the
// player's producers (board and storage, storage-locked ones left out), in item kind order; the
// first whose top item the player holds NumberOfTiles times (free board tiles plus storage) is
// asked for, one requirement per copy. The list of chains is rebuilt after start and on every
// level-up (and when it is found empty); board and storage changes only change the counts read.
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "orders/generation/AbstractDynamicOrderGenerator.h"
#include "platform/di/Deps.h"
#include "producers/storage/IMergeResources.h"

namespace Pebblefen::Board {
class MergeGridCountCache;
}  // namespace Pebblefen::Board
namespace Pebblefen::Producers {
class MergeResources;
class MergeStorage;
}  // namespace Pebblefen::Producers
namespace Pebblefen::Core {
class ISendAnalyticsCommand;
}  // namespace Pebblefen::Core

namespace Pebblefen::Orders {

class MaxLevelOrderGenerator final : public AbstractDynamicOrderGenerator {
public:
    using TopItem = std::pair<Data::TileType, const Data::TileData*>;
    using Deps = Di::Deps<Data::IDataLoader, Framework::Data::ISaveManager<Data::OrderState>, IOrderSettings,
                          IRandomSource, Board::MergeGridCountCache, Producers::MergeResources, Producers::MergeStorage,
                          Core::ISendAnalyticsCommand>;
    MaxLevelOrderGenerator(std::shared_ptr<Data::IDataLoader> dataLoader,
                           std::shared_ptr<Framework::Data::ISaveManager<Data::OrderState>> ordersState,
                           std::shared_ptr<IOrderSettings> settings, std::shared_ptr<IRandomSource> random,
                           std::shared_ptr<Board::MergeGridCountCache> counts,
                           std::shared_ptr<Producers::MergeResources> resources,
                           std::shared_ptr<Producers::MergeStorage> storage,
                           std::shared_ptr<Core::ISendAnalyticsCommand> analytics);

    Data::DynamicOrderData::SlotType HandlesType() const override { return Data::DynamicOrderData::SlotType::MaxLevel; }
    bool CanGenerate(const Slot& slot) override;

    void RefreshMaxLevelCache();
    // The first chain whose top item the player holds at least `numberOfTiles` times.
    std::optional<TopItem> FindTile(int numberOfTiles) const;
    // What the producers make: their produced kinds and exhaustion items.
    static std::set<Data::TileType> GetAvailableResources(const Producers::IMergeResources::ProducerMap& producers);
    const std::vector<TopItem>& MaxLevelCache() const { return maxLevelCache_; }

protected:
    std::vector<Data::TaskRequirement> GenerateRequirements(const Slot& slot) override;

private:
    std::shared_ptr<Board::MergeGridCountCache> counts_;
    std::shared_ptr<Producers::MergeResources> resources_;
    std::shared_ptr<Producers::MergeStorage> storage_;
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_;
    std::vector<TopItem> maxLevelCache_;
};

}  // namespace Pebblefen::Orders
