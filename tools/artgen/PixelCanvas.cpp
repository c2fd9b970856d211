/*
 * A software canvas of 8-bit RGBA pixels, rows packed from the top down, with straight (not
 * premultiplied) alpha. The shape methods hand FillShape a bounding box, a colour and a test that
 * tells whether a point is inside. Draw and DrawText put down their pixels through Blend, which
 * composites over what is there and clips to the canvas. Cropped, Silhouette and Shadow return a
 * new canvas, while Tint and ClipToRoundedRect change this one.
 */
#include "PixelCanvas.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace ArtGen {

namespace {

constexpr int kGlyphWidth = 5;
constexpr int kGlyphGap = 1;

// Each row must hold kGlyphWidth characters, since DrawText indexes them without checking the
// length.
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

// Lower case shares the capitals' shapes. Characters outside the table, such as a space, give
// null.
const Glyph* GlyphOf(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (const auto& g : kFont)
        if (g.c == c) return &g;
    return nullptr;
}

}  // namespace

// Brightens or darkens the colour and leaves alpha alone. The clamp comes before the cast because
// converting an out-of-range float to a byte is undefined: 200 * 1.5 becomes 255.
Rgba Rgba::Scaled(float factor) const {
    auto scale = [factor](std::uint8_t v) { return static_cast<std::uint8_t>(std::clamp(v * factor, 0.0f, 255.0f)); };
    return {scale(r), scale(g), scale(b), a};
}

// Multiplies the alpha it already has rather than setting it: alpha 120 faded by 0.8 is 96.
Rgba Rgba::Faded(float factor) const {
    return {r, g, b, static_cast<std::uint8_t>(std::lround(std::clamp(a * factor, 0.0f, 255.0f)))};
}

// Alpha is mixed along with the colours. Clamping t keeps each result between its two ends, so it
// fits a byte: 176 towards 255 by 0.3 is 199.7, stored as 200.
Rgba Rgba::Mixed(Rgba other, float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    auto mix = [t](std::uint8_t from, std::uint8_t to) {
        return static_cast<std::uint8_t>(std::lround(from + (to - from) * t));
    };
    return {mix(r, other.r), mix(g, other.g), mix(b, other.b), mix(a, other.a)};
}

// Accepts "#RRGGBB" and "#RRGGBBAA". `out` is written only after the whole text has parsed, so a
// failure leaves it as it was.
bool Rgba::Parse(std::string_view text, Rgba& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    std::uint8_t channels[4] = {0, 0, 0, 255};
    // `i` steps through the digit pairs, which start one past it because of the '#'. "#4DD0E1"
    // yields 77, 208 and 225, and alpha keeps its preset 255.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        int value = 0;
        for (char c : text.substr(i + 1, 2)) {
            const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                              : (c >= 'a' && c <= 'f')                    ? c - 'a' + 10
                              : (c >= 'A' && c <= 'F')                    ? c - 'A' + 10
                                                                          : -1;
            if (digit < 0) return false;
            value = value * 16 + digit;
        }
        channels[i / 2] = static_cast<std::uint8_t>(value);
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

// Zeroed bytes make the new canvas fully transparent.
PixelCanvas::PixelCanvas(int width, int height)
    : width_(width), height_(height), bytes_(static_cast<std::size_t>(width) * height * 4, 0) {}

// Source-over compositing; `coverage` is the share of the pixel the shape fills and scales the
// colour's alpha. Points off the canvas are ignored, so callers need not clip.
void PixelCanvas::Blend(int x, int y, Rgba colour, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0) return;
    std::uint8_t* p = &bytes_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    const float srcA = (colour.a / 255.0f) * std::min(coverage, 1.0f);
    const float dstA = p[3] / 255.0f;
    // Opaque red at coverage 0.5 over opaque blue gives alpha 1 and red 128; over an empty pixel
    // it gives alpha 0.5 and red 255, because the division by outA takes the alpha back out of the
    // colour. Where both are transparent that division would be by zero, hence the return.
    const float outA = srcA + dstA * (1 - srcA);
    if (outA <= 0) return;
    const std::uint8_t src[3] = {colour.r, colour.g, colour.b};
    for (int i = 0; i < 3; ++i) {
        const float v = (src[i] * srcA + p[i] * dstA * (1 - srcA)) / outA;
        p[i] = static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
    }
    p[3] = static_cast<std::uint8_t>(std::lround(outA * 255.0f));
}

void PixelCanvas::FillCircle(float cx, float cy, float radius, Rgba colour) {
    FillShape(cx - radius, cy - radius, cx + radius, cy + radius, colour, [&](float px, float py) {
        const float dx = px - cx, dy = py - cy;
        return dx * dx + dy * dy <= radius * radius;
    });
}

void PixelCanvas::FillRoundedSquare(float x, float y, float size, float radius, Rgba colour) {
    // A radius above half the size would put the lower bound of the clamps below over the upper
    // one, which std::clamp does not allow.
    radius = std::clamp(radius, 0.0f, size / 2);
    FillShape(x, y, x + size, y + size, colour, [&](float px, float py) {
        if (px < x || py < y || px > x + size || py > y + size) return false;
        // Distance from the inner square whose corners are the rounding circles' centres.
        const float nx = std::clamp(px, x + radius, x + size - radius);
        const float ny = std::clamp(py, y + radius, y + size - radius);
        // With x = y = 0, size 10 and radius 2, the point (1, 1) is measured from (2, 2) and lies
        // inside (2 <= 4), while (0.2, 0.2) lies outside (6.48 > 4). Along straight sides one of
        // the two differences is 0.
        const float dx = px - nx, dy = py - ny;
        return dx * dx + dy * dy <= radius * radius;
    });
}

// Off the canvas reads as transparent, which lets Cropped take a box that reaches past the edges.
Rgba PixelCanvas::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const std::uint8_t* p = &bytes_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void PixelCanvas::FillRoundedRect(float x, float y, float w, float h, float radius, Rgba colour) {
    FillShape(x, y, x + w, y + h, colour,
              [&](float px, float py) { return InRoundedRect(px, py, x, y, w, h, radius); });
}

// The band lies wholly inside the rectangle: the outer shape less one inset by `width`. Reducing
// the radius by the same amount keeps the band even around the corners.
void PixelCanvas::StrokeRoundedRect(float x, float y, float w, float h, float radius, float width, Rgba colour) {
    FillShape(x, y, x + w, y + h, colour, [&](float px, float py) {
        return InRoundedRect(px, py, x, y, w, h, radius) &&
               !InRoundedRect(px, py, x + width, y + width, w - 2 * width, h - 2 * width, radius - width);
    });
}

void PixelCanvas::StrokeCircle(float cx, float cy, float radius, float width, Rgba colour) {
    // A width of the radius or more leaves no hole and fills the disc.
    const float inner = std::max(0.0f, radius - width);
    FillShape(cx - radius, cy - radius, cx + radius, cy + radius, colour, [&](float px, float py) {
        const float d = (px - cx) * (px - cx) + (py - cy) * (py - cy);
        return d <= radius * radius && d >= inner * inner;
    });
}

void PixelCanvas::FillEllipse(float cx, float cy, float rx, float ry, Rgba colour) {
    // A flat ellipse has nothing to fill and would divide by zero in the test.
    if (rx <= 0 || ry <= 0) return;
    FillShape(cx - rx, cy - ry, cx + rx, cy + ry, colour, [&](float px, float py) {
        const float dx = (px - cx) / rx, dy = (py - cy) / ry;
        return dx * dx + dy * dy <= 1;
    });
}

void PixelCanvas::FillPolygon(const std::vector<Point>& points, Rgba colour) {
    if (points.size() < 3) return;
    float left = points[0].x, right = left, top = points[0].y, bottom = top;
    for (const auto& p : points) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    // Even-odd test: each polygon edge that crosses the point's row to the right of it flips `in`.
    // For the square (0,0) to (4,4) and the point (1,2), only the side at x = 4 counts, so one
    // flip means inside. Parts that an outline wraps twice come out as holes.
    FillShape(left, top, right, bottom, colour, [&](float px, float py) {
        bool in = false;
        // `j` trails `i` and starts at the last point, which closes the outline without repeating
        // its first point.
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Point& a = points[i];
            const Point& b = points[j];
            // The first condition demands ends on different sides of the row, so b.y - a.y is not
            // zero when the division runs.
            if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) in = !in;
        }
        return in;
    });
}

void PixelCanvas::DrawLine(Point from, Point to, float width, Rgba colour) {
    const float half = width / 2;
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float lengthSquared = dx * dx + dy * dy;
    FillShape(std::min(from.x, to.x) - half, std::min(from.y, to.y) - half, std::max(from.x, to.x) + half,
              std::max(from.y, to.y) + half, colour, [&](float px, float py) {
                  // Share of the way along the segment at which the point's projection falls.
                  // Clamped to 0..1, it measures points past the ends from the end itself, which
                  // makes the caps round. A line of zero length keeps t at 0 and becomes a dot
                  // `width` across.
                  float t = lengthSquared > 0 ? ((px - from.x) * dx + (py - from.y) * dy) / lengthSquared : 0;
                  t = std::clamp(t, 0.0f, 1.0f);
                  const float ex = px - (from.x + t * dx), ey = py - (from.y + t * dy);
                  return ex * ex + ey * ey <= half * half;
              });
}

// `inner` is a fraction of `radius`, not a length in pixels. Ten corners, 36 degrees apart,
// alternate between tip and notch; the first angle is -90 degrees, which points up because y grows
// downwards.
void PixelCanvas::FillStar(float cx, float cy, float radius, float inner, Rgba colour) {
    std::vector<Point> points;
    for (int i = 0; i < 10; ++i) {
        const float angle = static_cast<float>(M_PI) * (i / 5.0f - 0.5f);
        const float r = (i % 2 == 0) ? radius : radius * inner;
        points.push_back({cx + r * std::cos(angle), cy + r * std::sin(angle)});
    }
    FillPolygon(points, colour);
}

void PixelCanvas::Draw(const PixelCanvas& picture, float x, float y, float w, float h, float opacity) {
    if (w <= 0 || h <= 0 || picture.width_ == 0 || picture.height_ == 0) return;
    // Each target pixel averages the source area it covers (alpha-weighted), so a picture
    // shrunk to a third keeps its detail smooth rather than sparkling.
    const float kx = picture.width_ / w, ky = picture.height_ / h;
    // The target range is cut to this canvas, so a picture may hang over any edge.
    const int x0 = std::max(0, static_cast<int>(std::floor(x))),
              x1 = std::min(width_, static_cast<int>(std::ceil(x + w)));
    const int y0 = std::max(0, static_cast<int>(std::floor(y))),
              y1 = std::min(height_, static_cast<int>(std::ceil(y + h)));
    const float area = kx * ky;
    for (int ty = y0; ty < y1; ++ty) {
        // The source rows that this target row covers. Drawing 30 rows into 10 makes ky 3, so
        // target row 2 at y = 0 covers source rows 6 to 9. Enlarging makes the range shorter than
        // one source pixel.
        const float v0 = std::max(0.0f, (ty - y) * ky), v1 = std::min<float>(picture.height_, (ty + 1 - y) * ky);
        if (v1 <= v0) continue;
        for (int tx = x0; tx < x1; ++tx) {
            const float u0 = std::max(0.0f, (tx - x) * kx), u1 = std::min<float>(picture.width_, (tx + 1 - x) * kx);
            if (u1 <= u0) continue;
            float sum[4] = {0, 0, 0, 0};
            for (int sy = static_cast<int>(v0); sy < static_cast<int>(std::ceil(v1)); ++sy) {
                // The part of this source row inside the range: for a range of 1.5 to 3, row 1
                // counts 0.5 and row 2 counts 1.
                const float wy = std::min<float>(v1, sy + 1) - std::max<float>(v0, sy);
                for (int sx = static_cast<int>(u0); sx < static_cast<int>(std::ceil(u1)); ++sx) {
                    const float wx = std::min<float>(u1, sx + 1) - std::max<float>(u0, sx);
                    const std::uint8_t* p = &picture.bytes_[(static_cast<std::size_t>(sy) * picture.width_ + sx) * 4];
                    // Weighting by alpha keeps the colour stored in transparent pixels from
                    // bleeding into the edges.
                    const float weight = wx * wy * p[3];
                    sum[0] += p[0] * weight;
                    sum[1] += p[1] * weight;
                    sum[2] += p[2] * weight;
                    sum[3] += weight;
                }
            }
            if (sum[3] <= 0) continue;
            const Rgba colour{static_cast<std::uint8_t>(std::lround(std::clamp(sum[0] / sum[3], 0.0f, 255.0f))),
                              static_cast<std::uint8_t>(std::lround(std::clamp(sum[1] / sum[3], 0.0f, 255.0f))),
                              static_cast<std::uint8_t>(std::lround(std::clamp(sum[2] / sum[3], 0.0f, 255.0f))), 255};
            // Divided by the full source area of a target pixel, not just the part the picture
            // reaches, so a pixel that the border half covers gets half the opacity. The picture's
            // alpha travels in the coverage, which is why `colour` has 255.
            Blend(tx, ty, colour, std::min(1.0f, sum[3] / (area * 255.0f)) * opacity);
        }
    }
}

PixelBox PixelCanvas::OpaqueBounds(std::uint8_t threshold) const {
    // Inverted start values: the first pixel found sets all four sides, and `right` still at -1
    // means that none was found.
    int left = width_, top = height_, right = -1, bottom = -1;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (bytes_[(static_cast<std::size_t>(y) * width_ + x) * 4 + 3] > threshold) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) return {};
    // Both ends are inclusive, hence the + 1: columns 3 to 5 are 3 wide.
    return {left, top, right - left + 1, bottom - top + 1};
}

// Copies pixels unblended, so alpha and colour come over exactly. Negative sizes count as 0 and
// give an empty canvas.
PixelCanvas PixelCanvas::Cropped(PixelBox box) const {
    PixelCanvas out(std::max(0, box.w), std::max(0, box.h));
    for (int y = 0; y < out.height_; ++y)
        for (int x = 0; x < out.width_; ++x) {
            const Rgba c = At(box.x + x, box.y + y);
            std::uint8_t* p = &out.bytes_[(static_cast<std::size_t>(y) * out.width_ + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    return out;
}

// Grows the opaque shape by `radius` in a single colour. The result keeps this canvas's size, so
// growth past the border is lost. Work rises with the square of the radius.
PixelCanvas PixelCanvas::Silhouette(float radius, Rgba colour) const {
    PixelCanvas out(width_, height_);
    const int reach = static_cast<int>(std::ceil(radius));
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            float alpha = 0;
            // Stops once full alpha is reached, as no later neighbour can raise it.
            for (int oy = -reach; oy <= reach && alpha < 255; ++oy) {
                for (int ox = -reach; ox <= reach; ++ox) {
                    const int sx = x + ox, sy = y + oy;
                    if (sx < 0 || sy < 0 || sx >= width_ || sy >= height_) continue;
                    // Fades over one pixel around the radius to keep the rim smooth. With radius
                    // 2.4, a neighbour 1 away counts fully, one 2 away counts 0.9 and one 3 away
                    // not at all.
                    const float edge = std::clamp(radius + 0.5f - std::sqrt(float(ox * ox + oy * oy)), 0.0f, 1.0f);
                    // The strongest neighbour wins; adding them up would turn faint areas solid.
                    alpha = std::max(alpha, bytes_[(static_cast<std::size_t>(sy) * width_ + sx) * 4 + 3] * edge);
                }
            }
            std::uint8_t* p = &out.bytes_[(static_cast<std::size_t>(y) * width_ + x) * 4];
            p[0] = colour.r;
            p[1] = colour.g;
            p[2] = colour.b;
            p[3] = static_cast<std::uint8_t>(std::lround(alpha * colour.a / 255.0f));
        }
    }
    return out;
}

// Blurs the alpha alone and gives each pixel `colour`, whose own alpha scales the result.
PixelCanvas PixelCanvas::Shadow(int radius, Rgba colour) const {
    std::vector<float> alpha(static_cast<std::size_t>(width_) * height_);
    for (std::size_t i = 0; i < alpha.size(); ++i) alpha[i] = bytes_[i * 4 + 3];
    // Three box blurs in each direction come close to a gaussian.
    std::vector<float> scratch(alpha.size());
    auto blur = [&](bool horizontal) {
        const int length = horizontal ? width_ : height_;
        const int lines = horizontal ? height_ : width_;
        for (int line = 0; line < lines; ++line) {
            auto at = [&](int i) -> float& {
                return horizontal ? alpha[static_cast<std::size_t>(line) * width_ + i]
                                  : alpha[static_cast<std::size_t>(i) * width_ + line];
            };
            float sum = 0;
            // Works from a copy, because at(i) is overwritten while later windows still have to
            // subtract the old value.
            std::vector<float> row(length);
            for (int i = 0; i < length; ++i) row[i] = at(i);
            // Window sum for i = 0. Positions off the canvas count as 0, so the blur weakens
            // towards the borders.
            for (int i = -radius; i <= radius; ++i) sum += (i >= 0 && i < length) ? row[i] : 0;
            for (int i = 0; i < length; ++i) {
                at(i) = sum / (2 * radius + 1);
                // Slides the window by one, adding the value that enters and dropping the one that
                // leaves, so the cost per pixel does not depend on the radius. With radius 1, the
                // step from 0 to 1 adds row[2] and drops nothing. A lone 255 turns into 85, 85,
                // 85.
                const int add = i + radius + 1, drop = i - radius;
                sum += (add < length ? row[add] : 0) - (drop >= 0 ? row[drop] : 0);
            }
        }
    };
    // Radius 0 skips the blur and leaves a recoloured copy of the shape.
    if (radius > 0)
        for (int pass = 0; pass < 3; ++pass) {
            blur(true);
            blur(false);
        }
    PixelCanvas out(width_, height_);
    for (std::size_t i = 0; i < alpha.size(); ++i) {
        out.bytes_[i * 4] = colour.r;
        out.bytes_[i * 4 + 1] = colour.g;
        out.bytes_[i * 4 + 2] = colour.b;
        out.bytes_[i * 4 + 3] =
            static_cast<std::uint8_t>(std::lround(std::clamp(alpha[i] * colour.a / 255.0f, 0.0f, 255.0f)));
    }
    return out;
}

namespace {

// All three run from 0 to 1; hue is a share of the full turn, so green is 1/3.
struct Hsl {
    float h = 0, s = 0, l = 0;
};

Hsl ToHsl(float r, float g, float b) {
    const float hi = std::max({r, g, b}), lo = std::min({r, g, b});
    Hsl out;
    out.l = (hi + lo) / 2;
    // Greys have no hue and stay at hue and saturation 0. Returning here also avoids dividing by d
    // = 0.
    if (hi == lo) return out;
    const float d = hi - lo;
    out.s = out.l > 0.5f ? d / (2 - hi - lo) : d / (hi + lo);
    // The largest channel picks the third of the colour circle, measured in sixths until the
    // division below. The + 6 keeps hues between magenta and red positive: (1, 0, 0.5) gives 5.5,
    // so h is about 0.917.
    if (hi == r)
        out.h = (g - b) / d + (g < b ? 6 : 0);
    else if (hi == g)
        out.h = (b - r) / d + 2;
    else
        out.h = (r - g) / d + 4;
    out.h /= 6;
    return out;
}

// One channel's height around the circle: it rises from p to q over a sixth, holds q for a third,
// falls back over a sixth and rests at p. The first two lines wrap `t`, which arrives as hue plus
// or minus a third.
float HueChannel(float p, float q, float t) {
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (t < 1.0f / 6) return p + (q - p) * 6 * t;
    if (t < 0.5f) return q;
    if (t < 2.0f / 3) return p + (q - p) * (2.0f / 3 - t) * 6;
    return p;
}

void FromHsl(const Hsl& c, float& r, float& g, float& b) {
    if (c.s <= 0) {
        r = g = b = c.l;
        return;
    }
    // `q` is the largest channel and `p` the smallest, with the lightness halfway between. Full
    // saturation at lightness 0.5 gives q = 1 and p = 0, so hue 1/3 comes out as pure green.
    const float q = c.l < 0.5f ? c.l * (1 + c.s) : c.l + c.s - c.l * c.s;
    const float p = 2 * c.l - q;
    r = HueChannel(p, q, c.h + 1.0f / 3);
    g = HueChannel(p, q, c.h);
    b = HueChannel(p, q, c.h - 1.0f / 3);
}

}  // namespace

// Recolours by hue and saturation and keeps each pixel's lightness, so shading survives. The
// tint's own lightness and alpha play no part.
void PixelCanvas::Tint(Rgba tint, float strength) {
    const Hsl target = ToHsl(tint.r / 255.0f, tint.g / 255.0f, tint.b / 255.0f);
    for (std::size_t i = 0; i < bytes_.size(); i += 4) {
        if (bytes_[i + 3] == 0) continue;
        const float r = bytes_[i] / 255.0f, g = bytes_[i + 1] / 255.0f, b = bytes_[i + 2] / 255.0f;
        Hsl c = ToHsl(r, g, b);
        c.h = target.h;
        // A pixel less saturated than the tint takes the tint's saturation, so greys pick up
        // colour too; a stronger one moves halfway to it: 0.9 with a tint of 0.5 becomes 0.7.
        c.s = std::max(c.s, target.s) * 0.5f + target.s * 0.5f;
        float nr, ng, nb;
        FromHsl(c, nr, ng, nb);
        // Blends back towards the original: a strength of 0.75 keeps a quarter of the old colour.
        auto mix = [strength](float from, float to) {
            return static_cast<std::uint8_t>(std::lround(std::clamp(from + (to - from) * strength, 0.0f, 1.0f) * 255));
        };
        bytes_[i] = mix(r, nr);
        bytes_[i + 1] = mix(g, ng);
        bytes_[i + 2] = mix(b, nb);
    }
}

// Can only lower alpha; the colour bytes stay. Each pixel is probed at 16 points, so with 8 of
// them inside, an alpha of 200 drops to 100 and the cut gets a smooth edge.
void PixelCanvas::ClipToRoundedRect(float x, float y, float w, float h, float radius) {
    constexpr int samples = 4;
    for (int py = 0; py < height_; ++py) {
        for (int px = 0; px < width_; ++px) {
            std::uint8_t& alpha = bytes_[(static_cast<std::size_t>(py) * width_ + px) * 4 + 3];
            if (alpha == 0) continue;
            int hits = 0;
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx)
                    hits += InRoundedRect(px + (sx + 0.5f) / samples, py + (sy + 0.5f) / samples, x, y, w, h, radius)
                                ? 1
                                : 0;
            alpha = static_cast<std::uint8_t>(std::lround(alpha * hits / float(samples * samples)));
        }
    }
}

int PixelCanvas::TextWidth(std::string_view text, int scale) {
    if (text.empty()) return 0;
    // Each character takes 6 columns and the gap after the last is taken off: two characters at
    // scale 2 are 24 - 2 = 22 wide.
    return static_cast<int>(text.size()) * (kGlyphWidth + kGlyphGap) * scale - kGlyphGap * scale;
}

// `cx` is the middle of the text and `top` its upper edge: a text 22 wide at cx = 50 starts at 39.
void PixelCanvas::DrawText(std::string_view text, int cx, int top, int scale, Rgba colour) {
    int penX = cx - TextWidth(text, scale) / 2;
    for (char c : text) {
        if (const Glyph* g = GlyphOf(c)) {
            // Each ink cell becomes a block of scale by scale pixels at full coverage, so edges
            // stay hard. Blend drops whatever falls off the canvas.
            for (int row = 0; row < GlyphHeight; ++row)
                for (int col = 0; col < kGlyphWidth; ++col)
                    if (g->rows[row][col] == '#')
                        for (int sy = 0; sy < scale; ++sy)
                            for (int sx = 0; sx < scale; ++sx)
                                Blend(penX + col * scale + sx, top + row * scale + sy, colour, 1.0f);
        }
        // Advances for characters without a glyph as well, which agrees with TextWidth and turns
        // them into blanks.
        penX += (kGlyphWidth + kGlyphGap) * scale;
    }
}

}  // namespace ArtGen
