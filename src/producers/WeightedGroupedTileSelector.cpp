/*
 * Makes the whole draw in the constructor and afterwards only hands out the results. Items are
 * bucketed by key, one member of each bucket is picked by weight, and the picks are copied into a
 * list that Select walks with a cursor. The random source is not kept, so the order and content of
 * the picks are fixed once construction ends.
 */
#include "producers/WeightedGroupedTileSelector.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "data/RandomUtil.h"
#include "framework/core/CheckedConvert.h"

namespace Pebblefen::Producers {

WeightedGroupedTileSelector::WeightedGroupedTileSelector(const std::optional<std::vector<Item>>& items,
                                                         std::shared_ptr<IRandomSource> random) {
    if (!items) return;
    // A list rather than a map, so groups keep the order in which their keys appear. The members
    // point into the caller's list, hence the copy when one is picked.
    std::vector<std::pair<std::string, std::vector<const Item*>>> groups;
    for (const Item& item : *items) {
        std::string key = GroupKey(item);
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == key; });
        if (it == groups.end()) it = groups.insert(groups.end(), {std::move(key), {}});
        it->second.push_back(&item);
    }
    for (const auto& [key, members] : groups) {
        std::int64_t expanded = 0;
        for (const Item* member : members) expanded += std::max(member->Weight, 0);
        if (expanded < 1)
            throw TileSelectorError("Grouped tile selector: group " + key + " has no item with a weight above 0");
        // Weights 1 and 3 add up to 4: index 0 falls below zero at the first member, 1 to 3 at the
        // second.
        std::int64_t index = random->Range(0, Framework::Core::CheckedConvert<int>(expanded));
        for (const Item* member : members) {
            index -= std::max(member->Weight, 0);
            if (index < 0) {
                selection_.push_back(*member);
                break;
            }
        }
    }
}

std::string WeightedGroupedTileSelector::GroupKey(const Item& item) {
    if (item.Currency != Data::CurrencyType::None) return "Currency_" + Data::ToString(item.Currency);
    return "Tile_" + Data::ToString(item.Type) + "_" + std::to_string(item.Level);
}

std::optional<ITileSelector::Item> WeightedGroupedTileSelector::Select() {
    if (nextItem_ >= selection_.size()) return std::nullopt;
    return selection_[nextItem_++];
}

std::optional<ITileSelector::Item> WeightedGroupedTileSelector::Select(Data::TileType, int) {
    throw std::logic_error("A grouped tile selector does not pick a given tile");
}

}  // namespace Pebblefen::Producers
