/*
 * Walks from cell to cell with integers only, letting an error term decide when to step in x, in y
 * or in both.
 */
#include "world/path/GridLine.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace Pebblefen::World {

std::vector<Engine::Cell> GridLine(Engine::Cell a, Engine::Cell b) {
    if (b.x < a.x) std::swap(a, b);
    const int dx = b.x - a.x, dy = -std::abs(b.y - a.y);
    const int sy = a.y < b.y ? 1 : -1;
    std::vector<Engine::Cell> cells;
    cells.reserve(static_cast<std::size_t>(std::max(dx, -dy)) + 1);
    int error = dx + dy;
    Engine::Cell at = a;
    for (;;) {
        cells.push_back(at);
        if (at == b) break;
        // Both tests use the same doubled error, which allows diagonal steps: (0,0) to (2,1) gives
        // (0,0), (1,1), (2,1).
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            ++at.x;
        }
        if (twice <= dx) {
            error += dx;
            at.y += sy;
        }
    }
    return cells;
}

}  // namespace Pebblefen::World
