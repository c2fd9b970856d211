/*
 * Follows a card back through its marker to the task and asks the tracker about that task's name.
 */
#include "world/adventures/AdventureTaskCards.h"

#include <any>

#include "orders/cards/TaskCardInfo.h"
#include "tasks/TaskData.h"
#include "tasks/TaskMarker.h"
#include "world/adventures/AdventureTracker.h"

namespace Pebblefen::World {

bool AdventureTaskCards::IsShownTask(const Orders::TaskCardInfo& card) const {
    if (card.Type != Orders::TaskCardInfo::TaskType::Task) return false;
    // This form of any_cast gives null for another payload type instead of throwing, so such a
    // card is just not shown.
    const auto* weak = std::any_cast<std::weak_ptr<Tasks::TaskMarker>>(&card.Data);
    auto marker = weak ? weak->lock() : nullptr;
    const auto* task = marker ? marker->Data().get() : nullptr;
    return task && !task->IsSecret && tracker_->IsTaskActive(task->CachedName());
}

}  // namespace Pebblefen::World
