/*
 * Builds orders for several copies of one chain's top item. The constructor, and later refreshes,
 * cache the qualifying top items, while the number held is read fresh from board and storage in
 * FindTile. CanGenerate and GenerateRequirements both go through FindTile, so they agree as long
 * as the cache and counts have not changed between them. When nothing is found, an event is sent
 * and the empty list leads to the default order.
 */
#include "orders/generation/MaxLevelOrderGenerator.h"

#include "board/MergeGridCountCache.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "data/DataLoader.h"
#include "data/RandomUtil.h"
#include "orders/IOrderSettings.h"
#include "platform/di/PluginRegistry.h"
#include "producers/storage/MergeResources.h"
#include "producers/storage/MergeStorage.h"

namespace Pebblefen::Orders {

MaxLevelOrderGenerator::MaxLevelOrderGenerator(
    std::shared_ptr<Data::IDataLoader> dataLoader,
    std::shared_ptr<Framework::Data::ISaveManager<Data::OrderState>> ordersState,
    std::shared_ptr<IOrderSettings> settings, std::shared_ptr<IRandomSource> random,
    std::shared_ptr<Board::MergeGridCountCache> counts, std::shared_ptr<Producers::MergeResources> resources,
    std::shared_ptr<Producers::MergeStorage> storage, std::shared_ptr<Core::ISendAnalyticsCommand> analytics)
    : AbstractDynamicOrderGenerator(
          {std::move(dataLoader), std::move(ordersState), std::move(settings), std::move(random)}),
      counts_(std::move(counts)),
      resources_(std::move(resources)),
      storage_(std::move(storage)),
      analytics_(std::move(analytics)) {
    RefreshMaxLevelCache();
}

std::set<Data::TileType> MaxLevelOrderGenerator::GetAvailableResources(
    const Producers::IMergeResources::ProducerMap& producers) {
    std::set<Data::TileType> resources;
    for (const auto& [type, data] : producers) {
        // A producer without produced items is skipped whole, its exhaustion item included.
        if (!data || !data->Producer || !data->Producer->ProducedItems || data->Producer->ProducedItems->empty())
            continue;
        for (const auto& item : *data->Producer->ProducedItems) resources.insert(item.Type);
        if (data->Producer->OnExhaustionItem) resources.insert(data->Producer->OnExhaustionItem->Type);
    }
    // None can come in through an item's type and names no chain, so it is taken out once at the
    // end. The set also fixes the order in which FindTile later tries the chains.
    resources.erase(Data::TileType::None);
    return resources;
}

void MaxLevelOrderGenerator::RefreshMaxLevelCache() {
    const auto& config = Base().dataLoader->TileConfig();
    std::vector<TopItem> cache;
    for (Data::TileType type : GetAvailableResources(resources_->GetNonStorageLockedProducers())) {
        const auto* chain = config.FindChain(type);
        if (!chain || chain->empty()) continue;
        bool plain = true;
        // One producing, consumable or unmergeable level anywhere rules out the whole chain, not
        // just that level.
        for (const auto& level : *chain) plain = plain && !level.Producer && !level.Consume && level.IsMergeable;
        if (!plain) continue;
        // Only the last level counts: if its order value is below 1 the chain is dropped, and no
        // lower level takes its place. The cache keeps a pointer into the tile configuration, so
        // that configuration must stay in place while the entry is in use.
        const Data::TileData& top = chain->back();
        if (top.OrderRewardValue >= 1) cache.emplace_back(type, &top);
    }
    maxLevelCache_ = std::move(cache);
}

std::optional<MaxLevelOrderGenerator::TopItem> MaxLevelOrderGenerator::FindTile(int numberOfTiles) const {
    for (const auto& item : maxLevelCache_) {
        // Board and storage are added together: for three tiles, two free on the board and one in
        // storage are enough.
        const int held = counts_->GetAvailableCount(item.first, item.second->Level) +
                         storage_->Count(item.first, item.second->Level);
        if (held >= numberOfTiles) return item;
    }
    return std::nullopt;
}

bool MaxLevelOrderGenerator::CanGenerate(const Slot& slot) {
    // An empty cache may only mean that no suitable producer was owned at the last refresh, so it
    // is tried again here. GenerateRequirements does not do this and works with the cache as it
    // stands.
    if (maxLevelCache_.empty()) RefreshMaxLevelCache();
    return FindTile(slot.NumberOfTiles).has_value();
}

std::vector<Data::TaskRequirement> MaxLevelOrderGenerator::GenerateRequirements(const Slot& slot) {
    const auto found = FindTile(slot.NumberOfTiles);
    if (!found) {
        analytics_->Invoke(
            Core::PebblefenEvents::OrderAction,
            {{"Type", "Error"},
             {"Message", "No max level tile was selected, using default"},
             {"Details", "slotId:" + slot.Id + ", numberOfTiles:" + std::to_string(slot.NumberOfTiles)}});
        return {};
    }
    std::vector<Data::TaskRequirement> requirements;
    for (int i = 0; i < slot.NumberOfTiles; ++i) {
        Data::TaskRequirement r;
        r.Init(found->first, found->second->Level, 1);
        requirements.push_back(r);
    }
    return requirements;
}

PF_PLUGIN(IDynamicOrderGenerator, MaxLevelOrderGenerator);

}  // namespace Pebblefen::Orders
