#pragma once
// Integer 2- and 3-vectors, as cell grids hand out cells.
namespace Pebblefen::Data {

struct Vector2Int {
    int x = 0, y = 0;
    bool operator==(const Vector2Int&) const = default;
    // A cell moved by an offset.
    friend Vector2Int operator+(Vector2Int a, Vector2Int b) { return {a.x + b.x, a.y + b.y}; }
};

struct Vector3Int {
    int x = 0, y = 0, z = 0;
    bool operator==(const Vector3Int&) const = default;
};

}  // namespace Pebblefen::Data
