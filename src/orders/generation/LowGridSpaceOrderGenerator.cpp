/*
 * Builds orders from items already lying on a crowded board. The constructor lists the chain
 * levels worth ordering, and EligibleTiles matches that list against the live board counts and the
 * player's resources on each call. CanGenerate weighs the board's fill against the slot's two
 * thresholds before it looks for items, and GenerateRequirements searches again and turns the best
 * finds into requirements.
 */
#include "orders/generation/LowGridSpaceOrderGenerator.h"

#include <algorithm>

#include "board/MergeGridCountCache.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "data/DataLoader.h"
#include "data/RandomUtil.h"
#include "orders/IOrderSettings.h"
#include "platform/di/PluginRegistry.h"
#include "producers/storage/MergeResources.h"

namespace Pebblefen::Orders {

LowGridSpaceOrderGenerator::LowGridSpaceOrderGenerator(
    std::shared_ptr<Data::IDataLoader> dataLoader,
    std::shared_ptr<Framework::Data::ISaveManager<Data::OrderState>> ordersState,
    std::shared_ptr<IOrderSettings> settings, std::shared_ptr<IRandomSource> random,
    std::shared_ptr<Board::MergeGridCountCache> counts, std::shared_ptr<Producers::MergeResources> resources,
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics)
    : AbstractDynamicOrderGenerator(
          {std::move(dataLoader), std::move(ordersState), std::move(settings), std::move(random)}),
      counts_(std::move(counts)),
      resources_(std::move(resources)),
      analytics_(std::move(analytics)) {
    RefreshLowGridCache();
}

void LowGridSpaceOrderGenerator::RefreshLowGridCache() {
    const auto& config = Base().dataLoader->TileConfig();
    lowGridCache_.clear();
    for (Data::TileType type : config.GetBasicTileTypes())
        for (const auto& level : *config.FindChain(type))
            if (level.OrderRewardValue >= 1) lowGridCache_.emplace_back(type, level.Level);
}

std::vector<LowGridSpaceOrderGenerator::Item> LowGridSpaceOrderGenerator::EligibleTiles() const {
    const auto resources = resources_->GetAvailableResources();
    std::vector<Item> eligible;
    // Entries are per type and level, not per tile, so three free copies of one item still give a
    // single candidate.
    for (const auto& [key, counts] : counts_->Cache()) {
        if (counts.Available <= 0 || !resources.count(key.first)) continue;
        if (std::find(lowGridCache_.begin(), lowGridCache_.end(), key) == lowGridCache_.end()) continue;
        eligible.push_back(key);
    }
    std::stable_sort(eligible.begin(), eligible.end(),
                     [](const Item& a, const Item& b) { return a.second > b.second; });
    return eligible;
}

bool LowGridSpaceOrderGenerator::CanGenerate(const Slot& slot) {
    const float fill = counts_->FillPercentage();
    // Outside the window between the thresholds no random number is used. With thresholds 0.8 and
    // 0.9, a fill of 0.85 passes when the draw falls below 0.85, about half the time, while a fill
    // of exactly 0.8 cannot beat any draw. Each call draws anew, so repeated calls on the same
    // board may answer differently.
    if (fill < slot.PossiblyFillPercentage) return false;
    if (fill < slot.GuaranteeFillPercentage) {
        const float draw = Base().random->RangeInclusive(slot.PossiblyFillPercentage, slot.GuaranteeFillPercentage);
        if (fill <= draw) return false;
    }
    // Even a full board gives no order when nothing on it qualifies.
    return !EligibleTiles().empty();
}

std::vector<Data::TaskRequirement> LowGridSpaceOrderGenerator::GenerateRequirements(const Slot& slot) {
    const auto eligible = EligibleTiles();
    if (eligible.empty()) {
        analytics_->Invoke(Core::PebblefenEvents::OrderAction,
                           {{"Type", "Error"},
                            {"Message", "Insufficient mergeable tiles found, using default"},
                            {"Details", "slotId:" + slot.Id + ", availableTiles:0"}});
        return {};
    }
    // The list is sorted highest first, so cutting it short keeps the top levels: a drawn count of
    // 3 with two eligible items asks for both and no more.
    const int n = std::min(DrawRequirementCount(slot), static_cast<int>(eligible.size()));
    std::vector<Data::TaskRequirement> requirements;
    for (int i = 0; i < n; ++i) {
        Data::TaskRequirement r;
        r.Init(eligible[static_cast<std::size_t>(i)].first, eligible[static_cast<std::size_t>(i)].second, 1);
        requirements.push_back(r);
    }
    return requirements;
}

PF_PLUGIN(IDynamicOrderGenerator, LowGridSpaceOrderGenerator);

}  // namespace Pebblefen::Orders
