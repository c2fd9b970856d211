#pragma once
// Which island task cards the strip shows: those whose task is an open step of the running
// adventure, unless the task is secret. The orders cannot see the markers behind the cards nor
// the adventure; the island world answers (World::AdventureTaskCards). Without it the strip shows
// no task card.
namespace Pebblefen::Orders {

class TaskCardInfo;

class IShownTaskCards {
public:
    virtual ~IShownTaskCards() = default;
    virtual bool IsShownTask(const TaskCardInfo& card) const = 0;
};

}  // namespace Pebblefen::Orders
