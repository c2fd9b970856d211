#pragma once
// An RGBA picture drawn in code: anti-aliased circles and rounded squares, and text in a small
// built-in pixel font (digits, capitals and a few marks), so placeholder art needs no font file.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ArtGen {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    // Each channel times `factor` (0..1 darkens).
    Rgba Scaled(float factor) const;
};

class PixelCanvas {
public:
    PixelCanvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Bytes R, G, B, A per pixel, row by row from the top-left corner.
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    std::uint8_t* Data() { return bytes_.data(); }

    void FillCircle(float cx, float cy, float radius, Rgba colour);
    // A square from (x, y) of `size` pixels whose corners are rounded by `radius`.
    void FillRoundedSquare(float x, float y, float size, float radius, Rgba colour);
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

    int width_, height_;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace ArtGen
