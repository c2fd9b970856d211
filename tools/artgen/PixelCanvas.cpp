#include "PixelCanvas.h"

#include <algorithm>
#include <cmath>

namespace ArtGen {

namespace {

constexpr int kGlyphWidth = 5;
constexpr int kGlyphGap = 1;

struct Glyph {
    char c;
    const char* rows[PixelCanvas::GlyphHeight];
};

// A 5x7 pixel font: '#' is ink.
constexpr Glyph kFont[] = {
    {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
    {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
    {'3', {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "}},
    {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
    {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
    {'6', {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "}},
    {'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
    {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
    {'9', {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "}},
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
    {'C', {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
    {'D', {"###  ", "#  # ", "#   #", "#   #", "#   #", "#  # ", "###  "}},
    {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
    {'G', {" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"}},
    {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'I', {" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'J', {"  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "}},
    {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
    {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
    {'N', {"#   #", "#   #", "##  #", "# # #", "#  ##", "#   #", "#   #"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    {'Q', {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
    {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
    {'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "# # #", " # # "}},
    {'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
    {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
    {'-', {"     ", "     ", "     ", "#####", "     ", "     ", "     "}},
    {'_', {"     ", "     ", "     ", "     ", "     ", "     ", "#####"}},
};

const Glyph* GlyphOf(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (const auto& g : kFont)
        if (g.c == c) return &g;
    return nullptr;
}

// Samples per pixel side for edge coverage.
constexpr int kSamples = 4;

}  // namespace

Rgba Rgba::Scaled(float factor) const {
    auto scale = [factor](std::uint8_t v) { return static_cast<std::uint8_t>(std::clamp(v * factor, 0.0f, 255.0f)); };
    return {scale(r), scale(g), scale(b), a};
}

PixelCanvas::PixelCanvas(int width, int height)
    : width_(width), height_(height), bytes_(static_cast<std::size_t>(width) * height * 4, 0) {}

void PixelCanvas::Blend(int x, int y, Rgba colour, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0) return;
    std::uint8_t* p = &bytes_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    const float srcA = (colour.a / 255.0f) * std::min(coverage, 1.0f);
    const float dstA = p[3] / 255.0f;
    const float outA = srcA + dstA * (1 - srcA);
    if (outA <= 0) return;
    const std::uint8_t src[3] = {colour.r, colour.g, colour.b};
    for (int i = 0; i < 3; ++i) {
        const float v = (src[i] * srcA + p[i] * dstA * (1 - srcA)) / outA;
        p[i] = static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
    }
    p[3] = static_cast<std::uint8_t>(std::lround(outA * 255.0f));
}

template <class Inside>
void PixelCanvas::FillShape(float left, float top, float right, float bottom, Rgba colour, Inside inside) {
    const int x0 = std::max(0, static_cast<int>(std::floor(left)));
    const int y0 = std::max(0, static_cast<int>(std::floor(top)));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(right)));
    const int y1 = std::min(height_, static_cast<int>(std::ceil(bottom)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                    hits += inside(x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples) ? 1 : 0;
            Blend(x, y, colour, static_cast<float>(hits) / (kSamples * kSamples));
        }
    }
}

void PixelCanvas::FillCircle(float cx, float cy, float radius, Rgba colour) {
    FillShape(cx - radius, cy - radius, cx + radius, cy + radius, colour, [&](float px, float py) {
        const float dx = px - cx, dy = py - cy;
        return dx * dx + dy * dy <= radius * radius;
    });
}

void PixelCanvas::FillRoundedSquare(float x, float y, float size, float radius, Rgba colour) {
    radius = std::clamp(radius, 0.0f, size / 2);
    FillShape(x, y, x + size, y + size, colour, [&](float px, float py) {
        if (px < x || py < y || px > x + size || py > y + size) return false;
        // Distance from the inner square whose corners are the rounding circles' centres.
        const float nx = std::clamp(px, x + radius, x + size - radius);
        const float ny = std::clamp(py, y + radius, y + size - radius);
        const float dx = px - nx, dy = py - ny;
        return dx * dx + dy * dy <= radius * radius;
    });
}

int PixelCanvas::TextWidth(std::string_view text, int scale) {
    if (text.empty()) return 0;
    return static_cast<int>(text.size()) * (kGlyphWidth + kGlyphGap) * scale - kGlyphGap * scale;
}

void PixelCanvas::DrawText(std::string_view text, int cx, int top, int scale, Rgba colour) {
    int penX = cx - TextWidth(text, scale) / 2;
    for (char c : text) {
        if (const Glyph* g = GlyphOf(c)) {
            for (int row = 0; row < GlyphHeight; ++row)
                for (int col = 0; col < kGlyphWidth; ++col)
                    if (g->rows[row][col] == '#')
                        for (int sy = 0; sy < scale; ++sy)
                            for (int sx = 0; sx < scale; ++sx)
                                Blend(penX + col * scale + sx, top + row * scale + sy, colour, 1.0f);
        }
        penX += (kGlyphWidth + kGlyphGap) * scale;
    }
}

}  // namespace ArtGen
