#pragma once
// Small value types that definition records carry. Art (sprites, textures, view templates, map
// tiles) is referred to by name or address as text: the asset loaders resolve it.
#include <array>
#include <string>

namespace Pebblefen::Data {

// A colour with channels from 0 to 1. Files write "#RRGGBB", "#RRGGBBAA" or [r, g, b, a].
struct RgbaColor {
    float r = 0, g = 0, b = 0, a = 0;
    bool operator==(const RgbaColor&) const = default;
};

struct Float2 {
    float x = 0, y = 0;
    bool operator==(const Float2&) const = default;
};

struct Float3 {
    float x = 0, y = 0, z = 0;
    bool operator==(const Float3&) const = default;
};

// A rotation quaternion (x, y, z, w).
struct Float4 {
    float x = 0, y = 0, z = 0, w = 0;
    bool operator==(const Float4&) const = default;
};

struct Int3 {
    int x = 0, y = 0, z = 0;
    bool operator==(const Int3&) const = default;
};

// Parses "#RRGGBB" or "#RRGGBBAA"; false for anything else.
bool ParseHexColor(const std::string& text, RgbaColor& out);

}  // namespace Pebblefen::Data
