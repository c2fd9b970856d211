/*
 * Stores a list of cells as a bounding box with one flag per place, so a lookup needs one index
 * instead of a search.
 */
#include "board/BoardShape.h"

#include <algorithm>

namespace Pebblefen::Board {

BoardShape::BoardShape(const std::vector<Cell>& cells, Cell middle) : middle_(middle) {
    if (cells.empty()) return;
    Cell low = cells.front(), high = cells.front();
    for (const Cell& c : cells) {
        low = {std::min(low.x, c.x), std::min(low.y, c.y)};
        high = {std::max(high.x, c.x), std::max(high.y, c.y)};
    }
    min_ = low;
    width_ = high.x - low.x + 1;
    height_ = high.y - low.y + 1;
    inside_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
    for (const Cell& c : cells) {
        // Rows are stored from the lowest y: for (-5, -3) to (1, 5) the width is 7, and cell (1,
        // 5) gets index 8 * 7 + 6 = 62, the last of 63.
        auto& flag = inside_[static_cast<std::size_t>((c.y - min_.y) * width_ + (c.x - min_.x))];
        count_ += flag == 0;
        flag = 1;
    }
}

BoardShape BoardShape::Rectangle(Cell min, Cell max, Cell middle) {
    std::vector<Cell> cells;
    for (int y = min.y; y <= max.y; ++y)
        for (int x = min.x; x <= max.x; ++x) cells.push_back({x, y});
    return BoardShape(cells, middle);
}

std::vector<Cell> BoardShape::Cells() const {
    std::vector<Cell> cells;
    // With no cells the height is 0, so the loop ends before its first row.
    for (int y = min_.y + height_ - 1; y >= min_.y; --y)
        for (int x = min_.x; x < min_.x + width_; ++x)
            if (Contains({x, y})) cells.push_back({x, y});
    return cells;
}

}  // namespace Pebblefen::Board
