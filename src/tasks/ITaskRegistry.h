#pragma once
// What views and services read of the task registry: the world markers by task id, the cards
// that are active now, word when a card is added, and whether some task or order could be
// completed now.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "orders/cards/TaskCardInfo.h"

namespace Pebblefen::Tasks {

class TaskMarker;

class ITaskRegistry {
public:
    using Card = std::shared_ptr<Orders::TaskCardInfo>;
    using CardHandler = std::function<void(const Card&)>;

    virtual ~ITaskRegistry() = default;
    virtual const std::map<std::string, TaskMarker*>& AllTaskMarkers() const = 0;
    // By card key, in key order; each call makes a new map (and list).
    virtual std::map<std::string, Card> AvailableTasks() = 0;
    virtual std::vector<Card> AvailableTaskList() = 0;
    virtual std::uint64_t AddOnTaskAdded(CardHandler handler) = 0;
    virtual void RemoveOnTaskAdded(std::uint64_t id) = 0;
    virtual bool RequirementsMetForAnyMarker() = 0;
    virtual std::vector<std::string> GetOrderIdsWithMetRequirements() = 0;
};

}  // namespace Pebblefen::Tasks
