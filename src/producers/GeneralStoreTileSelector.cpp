/*
 * Sells from a stock that lives in the shared producer state, so each sale changes that state
 * directly. Initialize fills a missing stock or replaces an outdated one, and both the constructor
 * and the picking Select rely on it.
 */
#include "producers/GeneralStoreTileSelector.h"

#include <algorithm>

#include "data/records/ProducerState.h"

namespace Pebblefen::Producers {

GeneralStoreTileSelector::GeneralStoreTileSelector(const std::optional<std::vector<Item>>& items,
                                                   std::shared_ptr<Data::ProducerState> state)
    : state_(std::move(state)) {
    if (items) possibleItems_ = *items;
    Initialize();
}

void GeneralStoreTileSelector::Initialize() {
    auto& stock = state_->SelectorState;
    auto listed = [this](const Item& item) {
        return std::any_of(possibleItems_.begin(), possibleItems_.end(),
                           [&](const Item& possible) { return possible.SameItem(item); });
    };
    // An empty stock passes this test, so a sold-out shop is not refilled; only a missing stock
    // is.
    if (stock && !std::all_of(stock->begin(), stock->end(), listed)) stock.reset();
    if (stock) return;
    stock.emplace();
    // Weight is the number of copies: 3 adds three entries, 0 adds none.
    for (const Item& item : possibleItems_)
        for (int copy = 0; copy < item.Weight; ++copy) stock->push_back(item);
}

std::vector<ITileSelector::Item> GeneralStoreTileSelector::RemainingItems() {
    return state_->SelectorState.value_or(std::vector<Item>{});
}

std::optional<ITileSelector::Item> GeneralStoreTileSelector::Select() {
    throw std::logic_error("A general store only sells the tile the player picks");
}

std::optional<ITileSelector::Item> GeneralStoreTileSelector::Select(Data::TileType type, int level) {
    // Rebuilds a stock that was dropped after construction, and guarantees the dereference below
    // has a value.
    if (!state_->SelectorState || state_->SelectorState->empty()) Initialize();
    auto& stock = *state_->SelectorState;
    auto it =
        std::find_if(stock.begin(), stock.end(), [&](const Item& i) { return i.Type == type && i.Level == level; });
    if (it == stock.end()) return std::nullopt;
    // Copied first, because erasing invalidates the iterator.
    Item taken = *it;
    stock.erase(it);
    return taken;
}

}  // namespace Pebblefen::Producers
