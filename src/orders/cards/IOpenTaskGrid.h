#pragma once
// The task whose grid board the player opened last (a shrine's puzzle board, opened from its
// marker), as the goal card shows it. The orders cannot see the task markers; the tasks layer
// answers (Tasks::OpenTaskGrid). None before any task grid was opened.
#include <optional>

#include "orders/cards/TaskCardInfo.h"

namespace Pebblefen::Orders {

class IOpenTaskGrid {
public:
    virtual ~IOpenTaskGrid() = default;
    virtual std::optional<TaskCardInfo::TaskSource> OpenGridTask() const = 0;
};

}  // namespace Pebblefen::Orders
