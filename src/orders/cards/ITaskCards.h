#pragma once
// What the orders and the met-requirements notifier read of the task registry's cards (the task
// registry implements it): the active cards, and the active island-task cards whose requirements
// are all met now (secret tasks left out). Each call builds a new list.
#include <memory>
#include <vector>

#include "orders/cards/TaskCardInfo.h"

namespace Pebblefen::Orders {

class ITaskCards {
public:
    using CardList = std::vector<std::shared_ptr<TaskCardInfo>>;

    virtual ~ITaskCards() = default;
    virtual CardList AvailableTaskList() = 0;
    virtual CardList GetTasksWithMetRequirements() = 0;
};

}  // namespace Pebblefen::Orders
