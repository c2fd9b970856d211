/*
 * Draws the board's floors, cells, overlays, badges and progress bars from plain shapes and emoji
 * glyphs. DrawBoardSprite picks a painter by the sprite's draw name, lets it paint a layer of the
 * sprite's size from (0, 0), and then places that layer in the atlas. Most painters take c, the
 * box's shorter side, and give positions as fractions of it, so the art scales with the sprite.
 * Floor textures come from Hash and Noise, which keep no state, so a rerun gives the same pattern.
 * Within a painter the order of calls is the stacking order, later shapes covering earlier ones.
 */
#include "BoardArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <stdexcept>

#include "ItemPainter.h"

namespace ArtGen {

namespace {

const Rgba kWhite{255, 255, 255, 255};

// Smooth value noise in 0..1, the same for the same input on every run.
float Hash(int x, int y, int seed) {
    // Unsigned arithmetic lets the products wrap round with a defined result, for negative
    // coordinates as well.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Keeps 24 bits because a float holds every such integer exactly; both 0 and 1 can come out.
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// Blends the hashes of the four surrounding grid corners, first along x on the upper and lower
// sides, then along y between the two results.
float Noise(float x, float y, int seed) {
    // Floor rather than a plain cast, so that negative coordinates fall into the right grid
    // square: -0.3 belongs to square -1 with a fraction of 0.7.
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    const float fx = x - ix, fy = y - iy;
    // Eases the fraction so the slope is zero at the grid lines and no creases show there: 0.25
    // becomes about 0.156, while 0.5 stays 0.5.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float top = Hash(ix, iy, seed) + (Hash(ix + 1, iy, seed) - Hash(ix, iy, seed)) * sx;
    const float bottom = Hash(ix, iy + 1, seed) + (Hash(ix + 1, iy + 1, seed) - Hash(ix, iy + 1, seed)) * sx;
    return top + (bottom - top) * sy;
}

Rgba Tinted(const SpritePlan& s, Rgba fallback) { return s.picture.tint.value_or(fallback); }

// The frame around a board floor: a dark rounded rim with a light bevel, then the floor shaded
// by `floor(x, y)` and darkened towards its edges.
void DrawFramedFloor(PixelCanvas& layer, Rgba rim, const std::function<Rgba(float, float)>& floor) {
    const float w = static_cast<float>(layer.Width()), h = static_cast<float>(layer.Height());
    // Follows the shorter side: a 1000 pixel board gets a 35 pixel rim and an outer radius of 56.
    const float margin = std::min(w, h) * 0.035f, radius = margin * 1.6f;
    layer.FillRoundedRect(0, 0, w, h, radius, rim.Scaled(0.7f));
    layer.ShadeRoundedRect(3, 3, w - 6, h - 6, radius - 3,
                           [&](float, float py) { return rim.Mixed(kWhite, 0.12f).Mixed(rim.Scaled(0.85f), py / h); });
    const float fx = margin, fy = margin, fw = w - 2 * margin, fh = h - 2 * margin, fr = radius * 0.6f;
    // Reaches 3 pixels beyond the floor on each side, which leaves a dark line between rim and
    // floor once the floor is painted over it.
    layer.FillRoundedRect(fx - 3, fy - 3, fw + 6, fh + 6, fr + 3, rim.Scaled(0.5f));
    // The callback gets layer coordinates, so a floor's pattern is counted from the layer's corner
    // and its first pixels lie hidden under the rim.
    layer.ShadeRoundedRect(fx, fy, fw, fh, fr, [&](float px, float py) {
        Rgba c = floor(px, py);
        const float edge = std::min({px - fx, py - fy, fx + fw - px, fy + fh - py});
        // Darkens to 0.72 right at the floor's edge, to 0.93 halfway through the band, and not at
        // all from 0.9 of the margin inwards.
        const float shade = 1 - 0.28f * std::pow(std::max(0.0f, 1 - edge / (margin * 0.9f)), 2.0f);
        return c.Scaled(shade);
    });
}

void WoodBoard(PixelCanvas& layer, const SpritePlan& s) {
    const Rgba wood = Tinted(s, {198, 140, 88, 255});
    // Thirteen rows fill the whole layer height, rim included, so the outer rows are partly
    // covered.
    const float plank = layer.Height() / 13.0f;
    DrawFramedFloor(layer, {122, 74, 38, 255}, [&](float px, float py) {
        const int row = static_cast<int>(py / plank);
        // Staggered plank ends: each row's joints sit elsewhere.
        const float length = plank * 5.5f, offset = Hash(row, 1, 7) * length;
        const int piece = static_cast<int>((px + offset) / length);
        // Distances from the plank's left end and upper side; the seam tests below depend on them.
        // The offset is never negative, so the remainder isn't either.
        const float along = std::fmod(px + offset, length), across = std::fmod(py, plank);
        // Hashing row and piece gives each plank one brightness of its own, between 0.9 and 1.06.
        const float variation = 0.9f + 0.16f * Hash(row, piece, 3);
        // The noise is stretched along x, which makes the grain run lengthwise. Using the row as
        // seed breaks the grain at each seam instead of letting it flow across planks.
        const float warp = Noise(px / 90.0f, py / 14.0f, row) * 22.0f;
        const float grain = std::sin((py + warp) * 0.55f) * 0.5f + 0.5f;
        const float streak = std::sin((py + warp * 0.5f) * 2.1f + Noise(px / 25.0f, py / 5.0f, row + 5) * 3.0f);
        float f = variation * (0.9f + 0.08f * grain + 0.025f * streak);
        // Seams are tested first because the lit strip overlaps them: at 1 pixel down a plank both
        // conditions hold and the dark one has to win. These widths are in pixels and do not scale
        // with the board.
        if (across < 2.5f || along < 2.0f)
            f *= 0.62f;  // seams
        else if (across < 5.0f)
            f *= 1.06f;  // the lit edge below a seam
        return wood.Scaled(f);
    });
}

void StoneBoard(PixelCanvas& layer, const SpritePlan& s) {
    const Rgba stone = Tinted(s, {150, 160, 170, 255});
    const Rgba moss{104, 150, 72, 255};
    // Seven slabs span the layer's width, and each is three quarters as high as it is wide.
    const float slab = layer.Width() / 7.0f;
    DrawFramedFloor(layer, {88, 92, 100, 255}, [&](float px, float py) {
        const int row = static_cast<int>(py / (slab * 0.75f));
        // Odd rows shift by half a slab, so the upright joints don't line up from one row to the
        // next.
        const float offset = (row % 2) * slab * 0.5f;
        const int col = static_cast<int>((px + offset) / slab);
        const float along = std::fmod(px + offset, slab), across = std::fmod(py, slab * 0.75f);
        // Fine grain plus broad blotches, together adding between 0 and 0.22 to the slab's
        // brightness.
        const float grit = Noise(px / 6.0f, py / 6.0f, 5) * 0.1f + Noise(px / 30.0f, py / 30.0f, 9) * 0.12f;
        Rgba c = stone.Scaled(0.86f + 0.12f * Hash(row, col, 2) + grit);
        // Distance to the nearest of the slab's four sides. Both neighbours contribute their 3
        // pixels, so a mossy joint is about 6 wide.
        const float gap = std::min({along, across, slab - along, slab * 0.75f - across});
        if (gap < 3.0f) return moss.Mixed(stone.Scaled(0.5f), 0.5f);
        // Moss creeps up to 9 pixels onto a slab, but only where the noise is high, which leaves
        // it in patches.
        if (gap < 9.0f && Noise(px / 8.0f, py / 8.0f, 4) > 0.55f) return c.Mixed(moss, 0.7f);
        return c;
    });
}

void Cell(PixelCanvas& layer, const SpritePlan& s, float c) {
    const Rgba face = Tinted(s, {246, 231, 200, 255});
    const float inset = c * 0.035f, size = c - 2 * inset, radius = c * 0.15f;
    layer.FillRoundedRect(inset, inset, size, size, radius, face.Scaled(0.8f).Faded(0.92f));
    // The face is shorter than the base below it by 0.035 of the cell, about 4.5 pixels at 128, so
    // the darker base shows as a lower lip.
    layer.ShadeRoundedRect(inset, inset, size, size - c * 0.035f, radius, [&](float, float py) {
        return face.Mixed(kWhite, 0.25f).Mixed(face, (py - inset) / size).Faded(0.94f);
    });
}

// Four outlines from back to front: a faint glow, the gold band, a thin white shine on it, and a
// darker line that closes the band on its inner side.
void Highlight(PixelCanvas& layer, float c) {
    const Rgba gold{255, 193, 7, 255};
    layer.StrokeRoundedRect(0, 0, c, c, c * 0.18f, c * 0.05f, gold.Faded(0.35f));
    layer.StrokeRoundedRect(c * 0.02f, c * 0.02f, c * 0.96f, c * 0.96f, c * 0.16f, c * 0.065f, gold);
    layer.StrokeRoundedRect(c * 0.035f, c * 0.035f, c * 0.93f, c * 0.93f, c * 0.15f, c * 0.018f, kWhite.Faded(0.85f));
    layer.StrokeRoundedRect(c * 0.085f, c * 0.085f, c * 0.83f, c * 0.83f, c * 0.11f, c * 0.012f,
                            gold.Scaled(0.8f).Faded(0.6f));
}

void Required(PixelCanvas& layer, float c) {
    const Rgba inner{220, 240, 190, 255}, outer{124, 179, 66, 255};
    const float inset = c * 0.035f, size = c - 2 * inset;
    layer.ShadeRoundedRect(inset, inset, size, size, c * 0.15f, [&](float px, float py) {
        // Distance from the centre as a share of 0.62c. The rounded corners are the farthest
        // points at about 0.595c, so the blend peaks near 0.96 and stays below 1.
        const float d = std::sqrt((px - c / 2) * (px - c / 2) + (py - c / 2) * (py - c / 2)) / (c * 0.62f);
        return inner.Mixed(outer, d).Faded(0.92f);
    });
    layer.StrokeRoundedRect(inset, inset, size, size, c * 0.15f, c * 0.03f, outer.Scaled(0.7f));
}

void Check(PixelCanvas& layer, float c) {
    const float cx = c * 0.8f, cy = c * 0.8f, r = c * 0.16f;
    layer.FillCircle(cx, cy + c * 0.015f, r, {20, 60, 20, 110});
    layer.FillCircle(cx, cy, r, kWhite);
    layer.FillCircle(cx, cy, r * 0.82f, {67, 160, 71, 255});
    const float w = c * 0.05f;
    // Both strokes of the tick share the point (cx - 0.1r, cy + 0.38r); move it in both calls or
    // the tick comes apart.
    layer.DrawLine({cx - r * 0.45f, cy + r * 0.02f}, {cx - r * 0.1f, cy + r * 0.38f}, w, kWhite);
    layer.DrawLine({cx - r * 0.1f, cy + r * 0.38f}, {cx + r * 0.48f, cy - r * 0.34f}, w, kWhite);
}

// Thick strands: an outline, the strand, a highlight.
struct Strand {
    Rgba outline, body, light;
    float width;
};

// Paints the whole path once per pass. Finishing segment by segment would let each outline cover
// the body of the segment before it. A path of fewer than two points draws nothing.
void DrawStrand(PixelCanvas& layer, const std::vector<Point>& path, const Strand& s) {
    for (int pass = 0; pass < 3; ++pass) {
        const Rgba colour = pass == 0 ? s.outline : pass == 1 ? s.body : s.light;
        const float width = pass == 0 ? s.width : pass == 1 ? s.width * 0.66f : s.width * 0.2f;
        // Moves the highlight up and to the left, so the strand looks round and lit from there.
        const float shift = pass == 2 ? -s.width * 0.15f : 0.0f;
        for (std::size_t i = 1; i < path.size(); ++i)
            layer.DrawLine({path[i - 1].x + shift, path[i - 1].y + shift}, {path[i].x + shift, path[i].y + shift},
                           width, colour);
    }
}

void Trap(PixelCanvas& layer, float c) {
    const float inset = c * 0.05f, size = c - 2 * inset, radius = c * 0.15f;
    layer.FillRoundedRect(inset, inset, size, size, radius, {93, 64, 55, 40});
    const Strand rope{{92, 62, 36, 255}, {215, 178, 122, 255}, {245, 225, 180, 200}, c * 0.05f};
    // The net gets a canvas of its own because the clipping must cut the strands without touching
    // the backdrop already on the layer.
    PixelCanvas net(layer.Width(), layer.Height());
    const float step = c * 0.27f;
    // Starts a full cell to the left and ends past the right side, because strands that begin
    // outside the cell still cross it on the diagonal.
    for (float k = -c; k < 2 * c; k += step) {
        DrawStrand(net, {{k, 0}, {k + c, c}}, rope);
        DrawStrand(net, {{k + c, 0}, {k, c}}, rope);
    }
    // A knot where two strands cross.
    for (float k1 = -c; k1 < 2 * c; k1 += step)
        for (float k2 = -c; k2 < 2 * c; k2 += step) {
            // The falling strand is y = x - k1 and the rising one y = k2 + c - x; solving both
            // gives this point. With c 100, k1 8 and k2 -19 the knot sits at (44.5, 36.5).
            const float x = (k1 + k2 + c) / 2, y = (k2 + c - k1) / 2;
            if (x < 0 || y < 0 || x > c || y > c) continue;
            net.FillCircle(x, y, rope.width * 0.62f, rope.outline);
            net.FillCircle(x, y, rope.width * 0.45f, rope.body);
        }
    net.ClipToRoundedRect(inset, inset, size, size, radius);
    layer.Draw(net, 0, 0, c, c);
    // Drawn after the net, so the rope border hides the strands' cut ends.
    PixelCanvas rim(layer.Width(), layer.Height());
    rim.StrokeRoundedRect(inset, inset, size, size, radius, rope.width, rope.outline);
    rim.StrokeRoundedRect(inset + rope.width * 0.17f, inset + rope.width * 0.17f, size - rope.width * 0.34f,
                          size - rope.width * 0.34f, radius, rope.width * 0.66f, rope.body);
    layer.Draw(rim, 0, 0, c, c);
}

void DarkTrap(PixelCanvas& layer, float c) {
    const float inset = c * 0.04f, size = c - 2 * inset, radius = c * 0.15f;
    layer.FillRoundedRect(inset, inset, size, size, radius, {26, 16, 36, 120});
    const Strand vine{{20, 10, 28, 255}, {62, 38, 82, 255}, {140, 100, 170, 180}, c * 0.07f};
    PixelCanvas vines(layer.Width(), layer.Height());
    for (int v = 0; v < 4; ++v) {
        std::vector<Point> path;
        // Four vines spread over the width, at 0.12, 0.37, 0.62 and 0.87 of the cell.
        const float base = c * (0.12f + 0.25f * v);
        for (int i = 0; i <= 24; ++i) {
            const float t = i / 24.0f;
            // Runs from 0.05c above the cell to 0.05c below it, so the vine's ends fall outside
            // and are clipped away.
            const float y = -c * 0.05f + t * c * 1.1f;
            // Adds about one full sine wave, shifted per vine so that they don't sway alike, and a
            // lean of up to 0.1c that changes direction from vine to vine.
            path.push_back(
                {base + std::sin(t * 6.2f + v * 1.7f) * c * 0.08f + (v % 2 ? 1 : -1) * (t - 0.5f) * c * 0.2f, y});
        }
        DrawStrand(vines, path, vine);
        // Thorns along the vine.
        for (std::size_t i = 2; i + 2 < path.size(); i += 3) {
            // The 25 path points give seven thorns, at 2, 5 and so on up to 20. Dividing the index
            // by 3 numbers them, and odd and even ones point to opposite sides.
            const Point p = path[i];
            const float side = (i / 3) % 2 ? 1.0f : -1.0f;
            vines.FillPolygon(
                {{p.x, p.y - c * 0.025f}, {p.x, p.y + c * 0.025f}, {p.x + side * c * 0.07f, p.y - c * 0.02f}},
                vine.outline);
        }
    }
    vines.ClipToRoundedRect(inset, inset, size, size, radius);
    layer.Draw(vines, 0, 0, c, c);
    layer.StrokeRoundedRect(inset, inset, size, size, radius, c * 0.03f, vine.outline);
}

void Box(PixelCanvas& layer, ArtFonts& fonts, float c) {
    const Rgba card{205, 150, 84, 255}, lid{184, 126, 62, 255}, tape{236, 208, 150, 255}, edge{128, 82, 38, 255};
    const float x = c * 0.04f, w = c - 2 * x, radius = c * 0.1f;
    layer.FillRoundedRect(x, x + c * 0.02f, w, w, radius, {60, 35, 15, 110});
    // The full square in the edge colour comes first; the card, inset by b, leaves it visible as
    // an outline.
    layer.FillRoundedRect(x, x, w, w, radius, edge);
    const float b = c * 0.025f;
    layer.ShadeRoundedRect(x + b, x + b, w - 2 * b, w - 2 * b, radius - b,
                           [&](float, float py) { return card.Mixed(card.Scaled(0.85f), (py - x) / w); });
    // The lid overlaps the body at the top.
    const float lidH = c * 0.28f;
    layer.FillRoundedRect(x + b, x + b, w - 2 * b, lidH, radius - b, lid);
    layer.FillRoundedRect(x + b, x + b + lidH - c * 0.02f, w - 2 * b, c * 0.03f, 0, edge.Faded(0.7f));
    // The tape goes on after lid and body so that it crosses both; the next call draws the lid's
    // lower edge faintly over it again.
    layer.FillRoundedRect(c * 0.42f, x + b, c * 0.16f, w - 2 * b, 0, tape.Faded(0.9f));
    layer.FillRoundedRect(c * 0.42f, x + b + lidH - c * 0.02f, c * 0.16f, c * 0.03f, 0, edge.Faded(0.35f));
    const PixelCanvas mark = fonts.Text(static_cast<int>(c * 0.42f)).Render("?", {109, 68, 36, 235});
    // An empty rendering has no height to scale by, so it is skipped. Otherwise the mark is fitted
    // to 0.36c high and keeps its proportions.
    if (mark.Width() > 0) {
        const float h = c * 0.36f, mw = mark.Width() * h / mark.Height();
        layer.Draw(mark, c / 2 - mw / 2, c * 0.42f, mw, h);
    }
}

void Bubble(PixelCanvas& layer, float c) {
    const float cx = c / 2, cy = c / 2, r = c * 0.47f;
    const Rgba pink{248, 187, 208, 255}, cyan{128, 222, 234, 255};
    layer.ShadeCircle(cx, cy, r, [&](float px, float py) {
        const float dx = px - cx, dy = py - cy;
        const float d = std::sqrt(dx * dx + dy * dy) / r;
        const float angle = std::atan2(dy, dx);
        // Doubling the angle gives two pink and two cyan stretches round the rim. A whole number
        // of waves also hides the jump where atan2 goes from pi to -pi.
        const Rgba rim = pink.Mixed(cyan, 0.5f + 0.5f * std::sin(angle * 2 + 0.6f));
        // The high powers keep the middle clear so the item shows through: opacity is 0.1 at the
        // centre, about 0.13 halfway out and 0.65 at the rim.
        return Rgba{225, 245, 254, 255}.Mixed(rim, std::pow(d, 3.0f)).Faded(0.1f + 0.55f * std::pow(d, 4.0f));
    });
    layer.StrokeCircle(cx, cy, r, c * 0.018f, kWhite.Faded(0.75f));
    layer.FillEllipse(c * 0.33f, c * 0.26f, c * 0.12f, c * 0.06f, kWhite.Faded(0.8f));
    layer.FillCircle(c * 0.2f, c * 0.4f, c * 0.03f, kWhite.Faded(0.75f));
    layer.FillEllipse(c * 0.7f, c * 0.8f, c * 0.08f, c * 0.025f, kWhite.Faded(0.35f));
}

void Star(PixelCanvas& layer, ArtFonts& fonts, const SpritePlan& s, float c) {
    // The plan's first emoji replaces the star when one is given.
    const char32_t glyph = s.picture.emoji.empty() ? U'\U00002B50' : s.picture.emoji[0];
    DrawSticker(layer, fonts.Glyph(glyph), c * 0.64f, c * 0.02f, c * 0.34f, c * 0.34f, c * 0.03f);
}

void Energy(PixelCanvas& layer, ArtFonts& fonts, const SpritePlan& s, float c) {
    // A count of 0, the plan's default, still draws one mark.
    const int n = std::max(1, s.count);
    // Marks overlap by a fifth, so each adds 0.16c: three make the pill 0.58c wide. Up to five fit
    // in a square cell.
    const float h = c * 0.27f, mark = c * 0.2f, w = c * 0.1f + n * mark * 0.8f;
    const float x = c * 0.03f, y = c * 0.03f;
    layer.FillRoundedRect(x, y + c * 0.015f, w, h, h / 2, {20, 20, 60, 110});
    layer.FillRoundedRect(x, y, w, h, h / 2, kWhite);
    layer.FillRoundedRect(x + c * 0.015f, y + c * 0.015f, w - c * 0.03f, h - c * 0.03f, h / 2, {48, 63, 159, 255});
    const char32_t glyph = s.picture.emoji.empty() ? U'\U000026A1' : s.picture.emoji[0];
    for (int i = 0; i < n; ++i)
        DrawSticker(layer, fonts.Glyph(glyph), x + c * 0.05f + i * mark * 0.8f, y + (h - mark) / 2, mark, mark,
                    c * 0.012f);
}

// The padlock hangs over the item's lower half, so the item stays recognisable above it.
void Padlock(PixelCanvas& layer, ArtFonts& fonts, const SpritePlan& s, float c, float veil) {
    const float inset = c * 0.04f;
    // The veil is the only difference between the two padlock kinds: 0.32 for locked, and 0.1 for
    // unlocking, which dims the item less.
    layer.FillRoundedRect(inset, inset, c - 2 * inset, c - 2 * inset, c * 0.15f, Rgba{38, 50, 56, 255}.Faded(veil));
    const char32_t glyph = s.picture.emoji.empty() ? U'\U0001F512' : s.picture.emoji[0];
    // A second emoji is drawn smaller in front at the lower right, and the lock moves left from
    // 0.3c to 0.22c to make room for it.
    const bool accent = s.picture.emoji.size() > 1;
    DrawSticker(layer, fonts.Glyph(glyph), c * (accent ? 0.22f : 0.3f), c * 0.46f, c * 0.4f, c * 0.44f, c * 0.03f);
    if (accent)
        DrawSticker(layer, fonts.Glyph(s.picture.emoji[1]), c * 0.6f, c * 0.58f, c * 0.3f, c * 0.32f, c * 0.025f);
}

void Bar(PixelCanvas& layer, float w, float h) {
    layer.FillRoundedRect(0, 0, w, h, h / 2, {255, 255, 255, 235});
    layer.FillRoundedRect(2, 2, w - 4, h - 4, h / 2 - 2, {62, 39, 35, 235});
}

void BarFill(PixelCanvas& layer, const SpritePlan& s, float w, float h) {
    const Rgba fill = Tinted(s, {229, 57, 53, 255});
    // Twice the 2 pixel border of Bar, so a fill laid over a bar of equal size keeps a dark gap
    // all round. The height must be above 8, since the shading divides by what the inset leaves.
    const float inset = 4;
    layer.ShadeRoundedRect(inset, inset, w - 2 * inset, h - 2 * inset, h / 2 - inset, [&](float, float py) {
        return fill.Mixed(kWhite, 0.3f).Mixed(fill.Scaled(0.8f), (py - inset) / (h - 2 * inset));
    });
    layer.FillRoundedRect(inset + 3, inset + 1, w - 2 * inset - 6, (h - 2 * inset) * 0.35f, 3, kWhite.Faded(0.35f));
}

}  // namespace

// Matches the exact spelling, capitals included. A new kind has to be added both here and to the
// chain in DrawBoardSprite.
bool IsBoardArtKind(const std::string& draw) {
    static const char* kinds[] = {"woodBoard", "stoneBoard", "cell", "highlight", "required", "check",
                                  "trap",      "darkTrap",   "box",  "bubble",    "star",     "energy",
                                  "locked",    "unlocking",  "bar",  "barFill"};
    return std::find(std::begin(kinds), std::end(kinds), draw) != std::end(kinds);
}

void DrawBoardSprite(PixelCanvas& target, const SpritePlan& s, PixelBox box, ArtFonts& fonts) {
    // A layer the size of the box keeps the art from spilling onto neighbouring sprites, and a
    // throw for an unknown name leaves the atlas untouched.
    PixelCanvas layer(box.w, box.h);
    // In a box that isn't square, painters given only c fill the square at the upper left: in 160
    // by 128 the last 32 columns stay unused. Floors and bars use the full width and height.
    const float c = static_cast<float>(std::min(box.w, box.h));
    const float w = static_cast<float>(box.w), h = static_cast<float>(box.h);
    const std::string& d = s.draw;
    if (d == "woodBoard")
        WoodBoard(layer, s);
    else if (d == "stoneBoard")
        StoneBoard(layer, s);
    else if (d == "cell")
        Cell(layer, s, c);
    else if (d == "highlight")
        Highlight(layer, c);
    else if (d == "required")
        Required(layer, c);
    else if (d == "check")
        Check(layer, c);
    else if (d == "trap")
        Trap(layer, c);
    else if (d == "darkTrap")
        DarkTrap(layer, c);
    else if (d == "box")
        Box(layer, fonts, c);
    else if (d == "bubble")
        Bubble(layer, c);
    else if (d == "star")
        Star(layer, fonts, s, c);
    else if (d == "energy")
        Energy(layer, fonts, s, c);
    else if (d == "locked")
        Padlock(layer, fonts, s, c, 0.32f);
    else if (d == "unlocking")
        Padlock(layer, fonts, s, c, 0.1f);
    else if (d == "bar")
        Bar(layer, w, h);
    else if (d == "barFill")
        BarFill(layer, s, w, h);
    else
        throw std::runtime_error("no board art is called '" + d + "'");
    target.Draw(layer, static_cast<float>(box.x), static_cast<float>(box.y), w, h);
}

}  // namespace ArtGen
