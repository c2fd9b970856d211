/*
 * Deals items from a bag of indices, one index per unit of weight, with a cursor that moves
 * through the shuffled bag. The bag is built once and never shrinks; a new pass only shuffles it
 * again and puts the cursor back to 0.
 */
#include "producers/WeightedTileSelector.h"

#include "data/RandomUtil.h"
#include "framework/core/ListExtensions.h"
#include "producers/SelectorBag.h"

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
        bag_ = SelectorBag::ExpandByWeight(possibleItems_);
        built_ = true;
    }
    Framework::Core::ListExtensions::Shuffle(bag_, *random_);
    nextItem_ = 0;
}

std::vector<ITileSelector::Item> WeightedTileSelector::RemainingItems() {
    return SelectorBag::ItemsAt(possibleItems_, bag_);
}

std::optional<ITileSelector::Item> WeightedTileSelector::Select() {
    // The reshuffle waits for the draw after the last one: with weights 3 and 1 it happens on the
    // fifth Select, and until then RemainingItems gives the old order.
    if (nextItem_ >= bag_.size()) Initialize();
    if (bag_.empty())
        throw TileSelectorError("Weighted tile selector has nothing to pick: no item has a weight above 0");
    return possibleItems_[static_cast<std::size_t>(bag_[nextItem_++])];
}

std::optional<ITileSelector::Item> WeightedTileSelector::Select(Data::TileType, int) {
    throw std::logic_error("A weighted tile selector does not pick a given tile");
}

}  // namespace Pebblefen::Producers
