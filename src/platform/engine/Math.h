/*
 * Provides plain float arithmetic for points, colours and rectangles. Colours become bytes only
 * through the 8-bit getters, and a rectangle is a corner with a size, its far edges computed where
 * needed.
 */
#pragma once
// Small value types shared by the engine, UI and game code.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Engine {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Multiplies component by component; it is not a dot product.
    constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    // t is not clamped: 0 gives a, 1 gives b, and 1.5 goes half the distance past b.
    static Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // "#RRGGBB" or "#RRGGBBAA"; returns false for anything else.
    static bool FromHex(const char* text, Color& out);
    static Color Lerp(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    std::uint8_t R8() const { return To8(r); }
    std::uint8_t G8() const { return To8(g); }
    std::uint8_t B8() const { return To8(b); }
    std::uint8_t A8() const { return To8(a); }

private:
    // Clamps first, because casting a float that does not fit the byte is undefined, then adds 0.5
    // to round to nearest: 0.5 gives 128.
    static std::uint8_t To8(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
};

// Axis-aligned rectangle; y grows downwards in screen space.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    // The left and top edges count, the right and bottom do not, so a point on the border between
    // two adjoining rectangles belongs to one of them.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    constexpr Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    // Without an overlap a side becomes 0, not negative: x spans 0 to 10 and 20 to 30 give x 20
    // and w 0, which contains no point.
    Rect Intersect(const Rect& o) const {
        float nx = std::max(x, o.x), ny = std::max(y, o.y);
        float nr = std::min(x + w, o.x + o.w), nb = std::min(y + h, o.y + o.h);
        return {nx, ny, std::max(0.0f, nr - nx), std::max(0.0f, nb - ny)};
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace Engine
