#pragma once
// An item dropped off the board may land on an order's card of the strip over the board (the
// strip implements this; without one no card takes anything). The board asks whether the card
// under the drop takes the item and, if so, the card records the hand-in at once; once the item
// has left the board the card is told, so it announces the hand-in.
#include "data/TileType.h"
#include "platform/engine/Math.h"

namespace Pebblefen::Board {

class IOrderCardDrop {
public:
    virtual ~IOrderCardDrop() = default;
    // Hands the item in to the order card under the board point when that card still needs an
    // item of exactly this kind and level and no hand-in of it runs; false (nothing changed)
    // otherwise.
    virtual bool TryHandIn(Engine::Vec2 worldPosition, Data::TileType type, int level) = 0;
    // The handed-in item has left the board.
    virtual void HandedIn() = 0;
};

}  // namespace Pebblefen::Board
