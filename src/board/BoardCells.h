#pragma once
// Cells of the board and the board's live registry of tiles. A cell is an integer pair (x, y),
// y up; the main board spans x -5..1 and y -3..5. The registry maps cells to tiles in reading
// order (top row first, each row from the left), which is the order every walk over it takes.
#include <array>
#include <map>
#include <memory>
#include <string>

#include "data/GridPos.h"
#include "data/IntVectors.h"

namespace Pebblefen::Board {

class IMergeTile;

using Cell = Data::Vector2Int;

struct ReadingOrder {
    bool operator()(const Cell& a, const Cell& b) const { return a.y != b.y ? a.y > b.y : a.x < b.x; }
};

using TileMap = std::map<Cell, std::shared_ptr<IMergeTile>, ReadingOrder>;

// The eight neighbours in the order every search examines them: up, up-left, left, down-left,
// down, down-right, right, up-right (counter-clockwise from up).
inline constexpr std::array<Cell, 8> NeighbourOffsets{
    {{0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}}};

// "(x, y)", as logs write cells.
inline std::string CellText(Cell c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }
// The saved board's key of a cell (z = 0).
inline Data::GridPos KeyOf(Cell c) { return {c.x, c.y, 0}; }
inline Cell CellOf(const Data::GridPos& p) { return {p.x, p.y}; }

}  // namespace Pebblefen::Board
