#pragma once
// Which of the registry's active cards the strip shows, grouped into named sets: every order
// card goes to "Otter's Orders", except one whose item is crafted and not yet on the board; the
// recipe card of such an item shows in its place while the item is not on the board. An island
// task card shows in the set of its area (its SetNameId) when `isShownTask` says so (its task is
// an open adventure step and not secret); goal cards never (they show over their task grid). The
// orders' set comes first; the others keep the order they first appeared in.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/TileType.h"
#include "orders/cards/ITaskCards.h"

namespace Pebblefen::Orders {

class DisplayedTaskListFilter {
public:
    using Sets = std::vector<std::pair<std::string, ITaskCards::CardList>>;
    // How many free items of a kind and level the board holds (the count cache's available count).
    using BoardCount = std::function<int(Data::TileType, int)>;
    using ShownTask = std::function<bool(const TaskCardInfo&)>;
    static Sets Filter(const ITaskCards::CardList& allTasks, const BoardCount& boardCount,
                       const ShownTask& isShownTask = {});
};

}  // namespace Pebblefen::Orders
