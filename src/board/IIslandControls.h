#pragma once
// What the board screen needs of the island under it: while a board is open the avatar takes no
// walking input, its body rests and the island's camera stays still; closing the board gives all
// three back. The world, above the board, serves it; without a world nothing is taken.
namespace Pebblefen::Board {

class IIslandControls {
public:
    virtual ~IIslandControls() = default;
    // The board opens: the Player input map off, the avatar's body off, the camera locked.
    virtual void TakeForBoard() = 0;
    // The board closed (also when closing failed part way): all three given back.
    virtual void GiveBackFromBoard() = 0;
};

}  // namespace Pebblefen::Board
