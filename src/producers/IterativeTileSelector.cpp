/*
 * Hands out items in a fixed cyclic order, with no randomness. The constructor expands the
 * weighted items into a list of indices, and Start cuts the tail of that list to serve. Select
 * walks the tail by position and calls Start again with the capacity once it runs out.
 */
#include "producers/IterativeTileSelector.h"

#include <algorithm>
#include <cstdint>

#include "producers/SelectorBag.h"

namespace Pebblefen::Producers {

IterativeTileSelector::IterativeTileSelector(const std::optional<std::vector<Item>>& items, int supply, int capacity)
    : capacity_(capacity) {
    if (items) possibleItems_ = *items;
    sequence_ = SelectorBag::ExpandByWeight(possibleItems_);
    Start(supply);
}

void IterativeTileSelector::Start(int remaining) {
    const std::int64_t total = static_cast<std::int64_t>(sequence_.size());
    // With 3 entries, remaining 1 starts at index 2, remaining 5 starts at 0 and keeps all 3, and
    // 0 or less keeps none.
    const std::int64_t from = std::clamp<std::int64_t>(total - remaining, 0, total);
    kept_.assign(sequence_.begin() + from, sequence_.end());
    position_ = 0;
}

std::vector<ITileSelector::Item> IterativeTileSelector::RemainingItems() {
    return SelectorBag::ItemsAt(possibleItems_, kept_);
}

std::optional<ITileSelector::Item> IterativeTileSelector::Select() {
    // An empty tail, as after a supply of 0, also lands here, so the first pick then starts from
    // the capacity.
    if (position_ >= kept_.size()) Start(capacity_);
    if (kept_.empty())
        throw TileSelectorError(sequence_.empty()
                                    ? "Iterative tile selector has no next item: its sequence is empty"
                                    : "Iterative tile selector has no next item: its capacity keeps no entry");
    return possibleItems_[static_cast<std::size_t>(kept_[position_++])];
}

std::optional<ITileSelector::Item> IterativeTileSelector::Select(Data::TileType, int) {
    throw std::logic_error("An iterative tile selector does not pick a given tile");
}

}  // namespace Pebblefen::Producers
