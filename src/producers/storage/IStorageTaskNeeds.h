#pragma once
// What the storage's requirement monitor asks of the tasks: whether an active task card needs a
// tile, and word whenever that may have changed (a task added or completed). The task registry
// implements it; until it is bound, no task needs anything.
#include <cstdint>
#include <functional>

#include "data/TileType.h"

namespace Pebblefen::Producers {

class IStorageTaskNeeds {
public:
    using ListenerId = std::uint64_t;

    virtual ~IStorageTaskNeeds() = default;
    virtual bool HasTask(int level, Data::TileType type) = 0;
    virtual ListenerId AddOnNeedsChanged(std::function<void()> handler) = 0;
    virtual void RemoveOnNeedsChanged(ListenerId id) = 0;
};

}  // namespace Pebblefen::Producers
