#pragma once
// An integer cell coordinate of the board (and of tilemaps and decoration maps).
#include <cstddef>
#include <functional>

namespace Pebblefen {

struct GridPos {
    int x = 0, y = 0, z = 0;
    bool operator==(const GridPos&) const = default;
};

struct GridPosHash {
    std::size_t operator()(const GridPos& p) const {
        std::size_t h = std::hash<int>()(p.x);
        h = h * 31 + std::hash<int>()(p.y);
        return h * 31 + std::hash<int>()(p.z);
    }
};

}  // namespace Pebblefen
