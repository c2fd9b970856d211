#pragma once
// An RGBA picture drawn in code: anti-aliased shapes (circles, rounded rectangles, polygons,
// thick lines, each in one colour or shaded per pixel), scaled copies of other pictures, and
// text in a small built-in pixel font (digits, capitals and a few marks), so placeholder art
// needs no font file.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ArtGen {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    // Each channel times `factor` (0..1 darkens).
    Rgba Scaled(float factor) const;
    // The same colour with alpha times `factor`.
    Rgba Faded(float factor) const;
    // `t` of the way (0..1) from this colour to `other`, alpha too.
    Rgba Mixed(Rgba other, float t) const;
    // "#RRGGBB" or "#RRGGBBAA"; false for anything else.
    static bool Parse(std::string_view text, Rgba& out);
    bool operator==(const Rgba&) const = default;
};

struct Point {
    float x = 0, y = 0;
};

// A pixel box: left, top, width, height.
struct PixelBox {
    int x = 0, y = 0, w = 0, h = 0;
    bool Empty() const { return w <= 0 || h <= 0; }
};

class PixelCanvas {
public:
    PixelCanvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Bytes R, G, B, A per pixel, row by row from the top-left corner.
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    std::uint8_t* Data() { return bytes_.data(); }

    Rgba At(int x, int y) const;

    void FillCircle(float cx, float cy, float radius, Rgba colour);
    // A square from (x, y) of `size` pixels whose corners are rounded by `radius`.
    void FillRoundedSquare(float x, float y, float size, float radius, Rgba colour);
    // A rectangle whose corners are rounded by `radius`; the shaded form takes each pixel's
    // colour from `shade(x, y)`.
    void FillRoundedRect(float x, float y, float w, float h, float radius, Rgba colour);
    template <class Shade>
    void ShadeRoundedRect(float x, float y, float w, float h, float radius, Shade shade);
    // The band of `width` pixels inside the rounded rectangle's edge.
    void StrokeRoundedRect(float x, float y, float w, float h, float radius, float width, Rgba colour);
    // The band between `radius - width` and `radius`.
    void StrokeCircle(float cx, float cy, float radius, float width, Rgba colour);
    template <class Shade>
    void ShadeCircle(float cx, float cy, float radius, Shade shade);
    void FillEllipse(float cx, float cy, float rx, float ry, Rgba colour);
    // A closed polygon (even-odd rule).
    void FillPolygon(const std::vector<Point>& points, Rgba colour);
    // A line with round ends, `width` pixels thick.
    void DrawLine(Point from, Point to, float width, Rgba colour);
    // A five-pointed star; `inner` is the inner radius as a fraction of `radius`.
    void FillStar(float cx, float cy, float radius, float inner, Rgba colour);

    // Draws `picture` scaled into the box (x, y, w, h), filtered, with its alpha times `opacity`.
    void Draw(const PixelCanvas& picture, float x, float y, float w, float h, float opacity = 1.0f);
    // The smallest box holding every pixel with alpha above `threshold`; empty when none.
    PixelBox OpaqueBounds(std::uint8_t threshold = 8) const;
    // A copy of the box `box`.
    PixelCanvas Cropped(PixelBox box) const;
    // A picture of the same size: this one's shape grown by `radius` pixels, in `colour`.
    PixelCanvas Silhouette(float radius, Rgba colour) const;
    // This picture's alpha blurred over about `radius` pixels, in `colour`.
    PixelCanvas Shadow(int radius, Rgba colour) const;
    // Recolours every pixel towards `tint`'s hue and saturation, keeping its lightness;
    // `strength` 0..1.
    void Tint(Rgba tint, float strength);
    // Keeps only what lies inside the rounded rectangle (edges anti-aliased).
    void ClipToRoundedRect(float x, float y, float w, float h, float radius);
    // Text centred on (cx, top); each font pixel becomes `scale` pixels. Unknown characters
    // draw as blanks.
    void DrawText(std::string_view text, int cx, int top, int scale, Rgba colour);
    static int TextWidth(std::string_view text, int scale);
    static constexpr int GlyphHeight = 7;

private:
    // Blends `colour` over a pixel with `coverage` (0..1).
    void Blend(int x, int y, Rgba colour, float coverage);
    template <class Inside>
    void FillShape(float left, float top, float right, float bottom, Rgba colour, Inside inside);
    template <class Inside, class Shade>
    void ShadeShape(float left, float top, float right, float bottom, Inside inside, Shade shade);

    int width_, height_;
    std::vector<std::uint8_t> bytes_;
};

// Whether (px, py) lies in the rounded rectangle.
inline bool InRoundedRect(float px, float py, float x, float y, float w, float h, float radius) {
    if (px < x || py < y || px > x + w || py > y + h) return false;
    radius = std::clamp(radius, 0.0f, std::min(w, h) / 2);
    const float nx = std::clamp(px, x + radius, x + w - radius);
    const float ny = std::clamp(py, y + radius, y + h - radius);
    const float dx = px - nx, dy = py - ny;
    return dx * dx + dy * dy <= radius * radius;
}

// Each pixel's coverage is sampled 4 x 4 times; its colour is shaded at its centre.
template <class Inside, class Shade>
void PixelCanvas::ShadeShape(float left, float top, float right, float bottom, Inside inside, Shade shade) {
    constexpr int samples = 4;
    const int x0 = std::max(0, static_cast<int>(std::floor(left)));
    const int y0 = std::max(0, static_cast<int>(std::floor(top)));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(right)));
    const int y1 = std::min(height_, static_cast<int>(std::ceil(bottom)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx)
                    hits += inside(x + (sx + 0.5f) / samples, y + (sy + 0.5f) / samples) ? 1 : 0;
            if (hits > 0) Blend(x, y, shade(x + 0.5f, y + 0.5f), static_cast<float>(hits) / (samples * samples));
        }
    }
}

template <class Inside>
void PixelCanvas::FillShape(float left, float top, float right, float bottom, Rgba colour, Inside inside) {
    ShadeShape(left, top, right, bottom, inside, [colour](float, float) { return colour; });
}

template <class Shade>
void PixelCanvas::ShadeRoundedRect(float x, float y, float w, float h, float radius, Shade shade) {
    ShadeShape(
        x, y, x + w, y + h, [&](float px, float py) { return InRoundedRect(px, py, x, y, w, h, radius); }, shade);
}

template <class Shade>
void PixelCanvas::ShadeCircle(float cx, float cy, float radius, Shade shade) {
    ShadeShape(
        cx - radius, cy - radius, cx + radius, cy + radius,
        [&](float px, float py) { return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= radius * radius; }, shade);
}

}  // namespace ArtGen
