/*
 * Works out the flights without changing the board, the storage or the order: it first counts the
 * requirements that hand-in has covered, then walks the list once and looks for an item for each
 * of the others. Two local records, the cells taken and the stored copies promised, keep two
 * requirements from claiming the same item.
 */
#include "orders/OrderItemCollection.h"

#include <map>
#include <set>

#include "board/IMergeTile.h"
#include "producers/storage/MergeStorage.h"

namespace Pebblefen::Orders {

std::vector<OrderItemCollection::Flight> OrderItemCollection::Plan(const Data::MerchantOrderData& order,
                                                                   const std::vector<int>& completed,
                                                                   const Board::TileMap& board,
                                                                   const Producers::MergeStorage& storage) {
    const auto& requirements = order.RequirementList;
    const int count = static_cast<int>(requirements.size());
    int complete = 0;
    // The list of counts may be shorter than the requirements; a requirement without an entry
    // counts as zero handed in.
    for (int i = 0; i < count; ++i)
        if (i < static_cast<int>(completed.size()) &&
            completed[static_cast<std::size_t>(i)] >= requirements[static_cast<std::size_t>(i)].QtyNeeded())
            ++complete;

    std::vector<Flight> flights;
    std::set<Board::Cell, Board::ReadingOrder> used;
    std::map<std::pair<Data::TileType, int>, int> storedFlying;
    for (int i = 0; i < count; ++i) {
        const Data::TaskRequirement& r = requirements[static_cast<std::size_t>(i)];
        const int handedIn = i < static_cast<int>(completed.size()) ? completed[static_cast<std::size_t>(i)] : 0;
        if (handedIn >= r.QtyNeeded() || !r.IsTile()) continue;
        std::optional<Board::Cell> found;
        for (const auto& [cell, tile] : board) {
            if (!tile || used.count(cell) || tile->IsTrapped() || tile->IsBoxed() || tile->IsBubbled()) continue;
            if (tile->Type() != r.Type() || tile->Level() != r.Level()) continue;
            found = cell;
            break;
        }
        if (found) {
            used.insert(*found);
            flights.push_back({i, found, false});
            continue;
        }
        // With one stored copy and two requirements for it, the first sees 1 > 0 and flies it, the
        // second sees 1 > 1 fail and gets no flight.
        int& flying = storedFlying[{r.Type(), r.Level()}];
        if (storage.Count(r.Type(), r.Level()) > flying) {
            ++flying;
            flights.push_back({i, std::nullopt, false});
        }
    }
    // Three requirements with one covered and two flights give 2 + 1 >= 3, so the second flight is
    // last; with a single flight 1 + 1 < 3 and none is.
    if (!flights.empty() && static_cast<int>(flights.size()) + complete >= count) flights.back().Last = true;
    return flights;
}

}  // namespace Pebblefen::Orders
