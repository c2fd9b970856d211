#pragma once
// What the board asks of the task cards: whether an active card still needs an item of a kind
// and level (its check mark), and word whenever that may have changed for the marks (a task's
// completion, a task switched on or off by a dialog, an area's completion, a rebuild of the
// order list), when the board checks its marks again. The task registry implements it; without
// one no card needs anything and nothing changes.
#include <cstdint>
#include <functional>

#include "data/TileType.h"

namespace Pebblefen::Board {

class ITaskCardNeeds {
public:
    using ListenerId = std::uint64_t;

    virtual ~ITaskCardNeeds() = default;
    virtual bool HasTask(int level, Data::TileType type) = 0;
    virtual ListenerId AddOnCardsChanged(std::function<void()> handler) = 0;
    virtual void RemoveOnCardsChanged(ListenerId id) = 0;
};

}  // namespace Pebblefen::Board
