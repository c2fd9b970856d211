#include "producers/WeightedTileSelector.h"

#include "core/framework/ListExtensions.h"
#include "data/RandomUtil.h"

namespace Pebblefen::Producers {

WeightedTileSelector::WeightedTileSelector(const std::optional<std::vector<Item>>& items,
                                           std::shared_ptr<IRandomSource> random)
    : hasItems_(items.has_value()), random_(std::move(random)) {
    if (items) possibleItems_ = *items;
    Initialize();
}

void WeightedTileSelector::Initialize() {
    if (!hasItems_) return;
    if (!built_) {
        for (std::size_t i = 0; i < possibleItems_.size(); ++i)
            for (int copy = 0; copy < possibleItems_[i].Weight; ++copy) bag_.push_back(static_cast<int>(i));
        built_ = true;
    }
    Tesk::Core::Util::ListExtensions::Shuffle(bag_, *random_);
    nextItem_ = 0;
}

std::vector<ITileSelector::Item> WeightedTileSelector::RemainingItems() {
    std::vector<Item> out;
    out.reserve(bag_.size());
    for (int index : bag_) out.push_back(possibleItems_[static_cast<std::size_t>(index)]);
    return out;
}

std::optional<ITileSelector::Item> WeightedTileSelector::Select() {
    if (nextItem_ >= bag_.size()) Initialize();
    if (bag_.empty())
        throw TileSelectorError("Weighted tile selector has nothing to pick: no item has a weight above 0");
    return possibleItems_[static_cast<std::size_t>(bag_[nextItem_++])];
}

std::optional<ITileSelector::Item> WeightedTileSelector::Select(TileType, int) {
    throw std::logic_error("A weighted tile selector does not pick a given tile");
}

}  // namespace Pebblefen::Producers
