#pragma once
// Integer 2- and 3-vectors, as cell grids hand out cells.
namespace Pebblefen {

struct Vector2Int {
    int x = 0, y = 0;
    bool operator==(const Vector2Int&) const = default;
};

struct Vector3Int {
    int x = 0, y = 0, z = 0;
    bool operator==(const Vector3Int&) const = default;
};

}  // namespace Pebblefen
