#pragma once
// What the board asks of the task cards: whether an active card still needs an item of a kind
// and level (its check mark). The task registry implements it; without one no card needs
// anything.
#include "data/TileType.h"

namespace Pebblefen::Board {

class ITaskCardNeeds {
public:
    virtual ~ITaskCardNeeds() = default;
    virtual bool HasTask(int level, Data::TileType type) = 0;
};

}  // namespace Pebblefen::Board
