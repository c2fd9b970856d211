#pragma once
// A point of the island world: three real numbers, as the avatar's saved positions hold them.
namespace Pebblefen::Data {

struct Vector3 {
    float x = 0, y = 0, z = 0;
    bool operator==(const Vector3&) const = default;
};

}  // namespace Pebblefen::Data
