#pragma once
// Which items fly into a served order's card, and which flight is its last. Each requirement not
// yet covered by handed-in items gets at most one flight: a free board tile of its kind and level
// (not trapped, boxed or bubbled, one tile per requirement), else a stored copy not already flying
// for another requirement. Requirements covered by hand-in, or by a board tile, never fly a stored
// copy. Only the plan's last flight carries "last" (the reward burst follows it), and only when the
// flights and the handed-in items account for every requirement.
#include <optional>
#include <vector>

#include "board/BoardCells.h"
#include "data/MerchantOrderData.h"

namespace Pebblefen::Producers {
class MergeStorage;
}  // namespace Pebblefen::Producers

namespace Pebblefen::Orders {

class OrderItemCollection {
public:
    struct Flight {
        int Index = 0;                    // the requirement slot of the card it fills
        std::optional<Board::Cell> Cell;  // the board tile that flies; none for a stored copy
        bool Last = false;
    };

    // `completed` holds per requirement how many items were handed in.
    static std::vector<Flight> Plan(const Data::MerchantOrderData& order, const std::vector<int>& completed,
                                    const Board::TileMap& board, const Producers::MergeStorage& storage);
};

}  // namespace Pebblefen::Orders
