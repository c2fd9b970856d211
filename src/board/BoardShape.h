#pragma once
// The cells a board is made of, and its middle: the cells a tile may lie on, and the cell a
// placement without a start of its own searches from. The board reads them from its scene (the
// cells whose centres lie inside the boundary, the cell of the middle object); a board laid out
// by hand gives them directly.
//
//   auto shape = BoardShape::Rectangle({-5, -3}, {1, 5}, {-2, 1});   // the main board, 63 cells
//   shape.Contains({1, 5});                                            // true
#include <cstdint>
#include <vector>

#include "board/BoardCells.h"

namespace Pebblefen::Board {

class BoardShape {
public:
    // No cell at all; the middle is (0, 0).
    BoardShape() = default;
    // Exactly these cells (repeats count once).
    BoardShape(const std::vector<Cell>& cells, Cell middle);
    // Every cell from `min` to `max`, both corners included.
    static BoardShape Rectangle(Cell min, Cell max, Cell middle);

    bool Contains(Cell cell) const {
        if (cell.x < min_.x || cell.y < min_.y || cell.x >= min_.x + width_ || cell.y >= min_.y + height_) return false;
        return inside_[static_cast<std::size_t>((cell.y - min_.y) * width_ + (cell.x - min_.x))] != 0;
    }
    Cell Middle() const { return middle_; }
    int CellCount() const { return count_; }
    // Every cell of the board in reading order (top row first, each row from the left).
    std::vector<Cell> Cells() const;

    bool operator==(const BoardShape&) const = default;

private:
    Cell min_{};
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> inside_;
    Cell middle_{};
    int count_ = 0;
};

}  // namespace Pebblefen::Board
