#pragma once
// An integer cell coordinate of the board (and of tilemaps and decoration maps), the key under
// which the saved boards and island maps store their content. In text-encoded saves a key is
// written "x,y,z" (GridPosConverter.h); ToString gives "(x,y,z)" for logs.
//
// The hash is 49x + 7y + z + 4459 in wrapping 32-bit arithmetic, so (1,0,0) and (0,7,0) hash
// alike while staying unequal; there is no ordering.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

#include "data/IntVectors.h"

namespace Pebblefen::Data {

struct GridPos {
    int x = 0, y = 0, z = 0;
    bool operator==(const GridPos&) const = default;

    // False for none; else whether all three coordinates are equal.
    bool Equals(const GridPos* other) const { return other != nullptr && *this == *other; }
    std::int32_t GetHashCode() const {
        const std::uint32_t h = 49u * static_cast<std::uint32_t>(x) + 7u * static_cast<std::uint32_t>(y) +
                                static_cast<std::uint32_t>(z) + 4459u;
        return static_cast<std::int32_t>(h);
    }
    std::string ToString() const;

    static GridPos FromVector3(Vector3Int vec3) { return {vec3.x, vec3.y, vec3.z}; }
    // Fills the given key from a 2D cell (z = 0) without making a new one.
    static void FromVector2(Vector2Int vec2, GridPos& result) {
        result.x = vec2.x;
        result.y = vec2.y;
        result.z = 0;
    }
    Vector3Int ToVector3() const { return {x, y, z}; }
};

std::ostream& operator<<(std::ostream& out, const GridPos& pos);

struct GridPosHash {
    std::size_t operator()(const GridPos& p) const {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(p.GetHashCode()));
    }
};

}  // namespace Pebblefen::Data

template <>
struct std::hash<Pebblefen::Data::GridPos> : Pebblefen::Data::GridPosHash {};
