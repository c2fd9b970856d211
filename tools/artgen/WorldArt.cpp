/*
 * Paints the sprites of the game world in code, from ground tiles and buildings to portrait layers
 * and the touch stick. DrawWorldSprite picks a painter from the sprite's `draw` and `style`, lets
 * it paint a scratch layer of the box's size, and composites that layer onto the target as its
 * last step. Painters measure in fractions of the layer and work back to front, so the order of
 * their calls decides what hides what. Scatter comes from a seeded hash rather than a random
 * generator, so the same plan gives the same picture. A name that no branch knows ends in a
 * std::runtime_error.
 */
#include "WorldArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <stdexcept>

#include "ItemPainter.h"

namespace ArtGen {

namespace {

constexpr float kPi = 3.14159265f;
const Rgba kWhite{255, 255, 255, 255};
const Rgba kInk{58, 36, 22, 255};  // outlines
const Rgba kGroundShadow{30, 50, 20, 90};

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// An S-curve from 0 at `e0` to 1 at `e1`, flat outside them. The bounds may be given in falling
// order to get a falling ramp: Smooth(0.62, 0.5, f) is 0 at f = 0.62, 0.5 at 0.56 and 1 at 0.5.
// They must differ, since their distance is the divisor.
float Smooth(float e0, float e1, float x) {
    const float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// A repeatable pseudo-random value for a lattice point. The arithmetic is unsigned, so overflow
// wraps by definition and negative coordinates are fine.
float Hash(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Keeping 24 bits lets a float hold the number exactly. The result covers 0 to 1 with both
    // ends possible.
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// Value noise in 0..1 that repeats every `period` lattice steps, so a tile's edges meet their
// neighbours' whatever the tiles around it.
float PeriodicNoise(float x, float y, int period, int seed) {
    // floor, not a plain cast, because a cast rounds towards zero and would give negative
    // coordinates a fraction below 0.
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    const float fx = x - ix, fy = y - iy;
    // The fractions are eased so the slope is zero at each lattice line; plain linear blending
    // would show the lattice as creases.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    auto h = [&](int a, int b) {
        // The remainder of a negative number is negative in C++, so `period` is added and the
        // remainder taken again: with period 4, -1 becomes 3 and 4 becomes 0. That wrap is what
        // makes the last column blend back into the first. `period` must be above zero.
        return Hash(((a % period) + period) % period, ((b % period) + period) % period, seed);
    };
    // Blends along x on the lattice rows above and below, then between the two rows along y.
    const float top = h(ix, iy) + (h(ix + 1, iy) - h(ix, iy)) * sx;
    const float bottom = h(ix, iy + 1) + (h(ix + 1, iy + 1) - h(ix, iy + 1)) * sx;
    return top + (bottom - top) * sy;
}

// Three octaves of noise, each twice as fine as the one before. The weights add up to 1, so the
// sum stays within 0..1. Each octave's period equals its number of lattice steps over u = 0..1,
// which keeps the sum repeating from tile to tile; `base` has to stay a whole number for that.
float Fractal(float u, float v, int base, int seed) {
    return 0.6f * PeriodicNoise(u * base, v * base, base, seed) +
           0.3f * PeriodicNoise(u * base * 2, v * base * 2, base * 2, seed + 1) +
           0.1f * PeriodicNoise(u * base * 4, v * base * 4, base * 4, seed + 2);
}

// Overwrites a pixel, alpha included, instead of blending. That is why it can also cut holes, by
// writing a transparent colour. Positions outside the canvas are ignored.
void Put(PixelCanvas& c, int x, int y, Rgba colour) {
    if (x < 0 || y < 0 || x >= c.Width() || y >= c.Height()) return;
    // Four bytes to a pixel, rows packed one after another. The cast makes the offset a
    // std::size_t before the multiplication, so it is not computed as an int.
    std::uint8_t* p = c.Data() + (static_cast<std::size_t>(y) * c.Width() + x) * 4;
    p[0] = colour.r;
    p[1] = colour.g;
    p[2] = colour.b;
    p[3] = colour.a;
}

// ---- Ground ----------------------------------------------------------------------------------

struct Terrain {
    // The water and wall surfaces mix from `dark` to `base` and use `light` for ripples and
    // stripes; the other surfaces mix straight from `dark` to `light` and do not read `base`.
    Rgba base, light, dark;
    float softness;  // how wide the edge fades, in tile fractions
    // Start of the terrain's noise seeds. Surface and DrawGround add small offsets to it so that
    // ripples, pebbles, blades and frayed edges do not follow the same pattern as the tone.
    int seed;
};

// Looks a terrain up by name and throws for an unknown one. A new terrain needs a row here, its
// name in GroundTerrains and, unless it should look like grass, a branch in Surface.
Terrain TerrainOf(const std::string& name) {
    if (name == "Deep") return {{28, 98, 160, 255}, {58, 132, 190, 255}, {20, 78, 136, 255}, 0.02f, 11};
    if (name == "Shallow") return {{64, 178, 206, 255}, {118, 212, 226, 255}, {46, 150, 190, 255}, 0.16f, 12};
    if (name == "Sand") return {{238, 218, 160, 255}, {248, 234, 190, 255}, {214, 188, 124, 255}, 0.025f, 13};
    if (name == "Grass") return {{118, 190, 74, 255}, {146, 208, 92, 255}, {88, 156, 52, 255}, 0.02f, 14};
    if (name == "GrassDark") return {{86, 158, 56, 255}, {104, 176, 64, 255}, {66, 130, 44, 255}, 0.1f, 15};
    if (name == "Path") return {{206, 170, 112, 255}, {224, 194, 140, 255}, {172, 136, 84, 255}, 0.03f, 16};
    if (name == "Floor") return {{176, 118, 72, 255}, {204, 150, 98, 255}, {132, 84, 50, 255}, 0.02f, 17};
    if (name == "Wall") return {{120, 92, 110, 255}, {150, 120, 138, 255}, {84, 62, 80, 255}, 0.02f, 18};
    throw std::runtime_error("no ground terrain is called '" + name + "'");
}

// The terrain's own surface at (u, v) of a tile, repeating from tile to tile.
Rgba Surface(const std::string& name, const Terrain& t, float u, float v) {
    // Broad tone variation in 0..1, used below as the mixing amount for most surfaces.
    const float n = Fractal(u, v, 4, t.seed);
    // The sine makes six whole turns from the top of the tile to the bottom, so the bands meet at
    // the joint. The noise shifts their phase by up to 1.6 turns, which bends them.
    if (name == "Deep" || name == "Shallow") {
        // Ripples: bands of light along a wobbling line.
        const float wave = std::sin((v * 6 + PeriodicNoise(u * 4, v * 4, 4, t.seed + 5) * 1.6f) * 2 * kPi);
        Rgba c = t.dark.Mixed(t.base, n);
        // Just the crest of the wave catches light: 0.86 gives no highlight, 0.93 gives 0.35 and
        // the peak at 1 gives 0.7.
        if (wave > 0.86f) c = c.Mixed(t.light, (wave - 0.86f) / 0.14f * 0.7f);
        return c;
    }
    if (name == "Sand") {
        Rgba c = t.dark.Mixed(t.light, 0.35f + 0.5f * n);
        // Dark grains. The tile is cut into 96 by 96 cells and a cell is darkened when its hash
        // passes 0.985, about 15 in 1000. The size of a grain therefore follows the tile, not the
        // pixel.
        if (Hash(static_cast<int>(u * 96), static_cast<int>(v * 96), t.seed) > 0.985f) c = t.dark.Scaled(0.9f);
        return c;
    }
    if (name == "Path") {
        Rgba c = t.dark.Mixed(t.light, 0.3f + 0.6f * n);
        const float pebble = PeriodicNoise(u * 12, v * 12, 12, t.seed + 9);
        // A pebble grows out of the path as the noise passes 0.8: 0.9 mixes in 0.4 of the grey,
        // and the most it can reach is 0.8.
        if (pebble > 0.8f) c = c.Mixed({150, 140, 130, 255}, (pebble - 0.8f) * 4);
        return c;
    }
    if (name == "Floor") {
        // Boards five to a cell, each row's joint at its own place, with a grain along the board.
        const int row = std::min(4, static_cast<int>(v * 5));
        // Where each row's joint falls along u. Differing values keep the joints of neighbouring
        // boards from lining up.
        static constexpr float kJoint[] = {0.12f, 0.62f, 0.36f, 0.86f, 0.5f};
        // Two lattice steps across against forty down stretch the noise into long streaks along
        // the board. The row goes into the seed so that each board has its own grain.
        const float grain = PeriodicNoise(u * 2, v * 40, 2, t.seed + 4 + row);
        // The hash shifts a whole board lighter or darker by up to 0.125. With the grain, the
        // mixing amount stays between 0.275 and 0.925.
        Rgba c = t.dark.Mixed(t.light, 0.4f + 0.4f * grain + 0.25f * (Hash(row, 1, t.seed) - 0.5f));
        // Position within the board, 0 at its upper edge. The seam takes the first 6% of that, or
        // 1.2% of the tile.
        const float inRow = v * 5 - row;
        if (inRow < 0.06f) c = c.Mixed(t.dark.Scaled(0.7f), 0.8f);                       // the seam
        if (std::abs(u - kJoint[row]) < 0.008f) c = c.Mixed(t.dark.Scaled(0.7f), 0.6f);  // the butt joint
        return c;
    }
    if (name == "Wall") {
        // Striped wallpaper under a band of shade: what lies outside the room's floor.
        Rgba c = t.dark.Mixed(t.base, 0.6f + 0.3f * n);
        // Six whole stripes fit across the tile, so the pattern carries on into the next one. The
        // first 18% of each stripe is the light part.
        const float stripe = std::fmod(u * 6, 1.0f);
        if (stripe < 0.18f) c = c.Mixed(t.light, 0.35f);
        return c;
    }
    // Grass: patches of tone and short blades.
    Rgba c = t.dark.Mixed(t.light, 0.2f + 0.7f * n);
    // The lattice is finer across (24) than down (10), so the patches come out taller than wide
    // and read as blades. High values become light blades and low values dark ones; those between
    // leave the tone alone.
    const float blade = PeriodicNoise(u * 24, v * 10, 24, t.seed + 3);
    if (blade > 0.72f) c = c.Mixed(t.light.Mixed(kWhite, 0.15f), (blade - 0.72f) * 2.5f);
    if (blade < 0.2f) c = c.Mixed(t.dark.Scaled(0.85f), (0.2f - blade) * 2.5f);
    // The tile is cut into 32 by 32 cells and a cell flowers when its hash passes 0.992, about 8
    // cells in 1024. GrassDark shares this branch but gets no flowers.
    if (name == "Grass" && Hash(static_cast<int>(u * 32), static_cast<int>(v * 32), t.seed + 7) > 0.992f)
        c = {255, 236, 120, 255};  // a buttercup
    return c;
}

// Paints one ground tile of a corner-based tile set. The bits of `mask` say which corners belong
// to the terrain: 1 top left, 2 top right, 4 bottom right, 8 bottom left. The corners are blended
// into a field `f`, and the terrain shows where f is above 0.5. Mask 3, both top corners, gives
// roughly f = 1 - v, so the edge runs across the middle.
void DrawGround(PixelCanvas& layer, const std::string& name, int mask) {
    const Terrain t = TerrainOf(name);
    // The width serves for both directions, so the tile is taken to be square.
    const int size = layer.Width();
    const float tl = (mask & 1) ? 1.0f : 0.0f, tr = (mask & 2) ? 1.0f : 0.0f;
    const float br = (mask & 4) ? 1.0f : 0.0f, bl = (mask & 8) ? 1.0f : 0.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Samples at pixel centres: on a tile 64 pixels wide the first u is 1/128, not 0.
            const float u = (x + 0.5f) / size, v = (y + 0.5f) / size;
            const float top = tl + (tr - tl) * u, bottom = bl + (br - bl) * u;
            // Bilinear blend of the four corners: along x on the top and bottom sides, then
            // between them along y.
            float f = top + (bottom - top) * v;
            // Natural ground frays at its edges; the room's floor ends straight.
            if (mask != 15 && name != "Floor") f += (PeriodicNoise(u * 4, v * 4, 4, t.seed + 20) - 0.5f) * 0.3f;
            // Never less than half a pixel, so that small tiles keep a smooth edge and the two
            // bounds given to Smooth cannot meet. At 16 pixels the floor is 0.031, which outweighs
            // Sand's 0.025.
            const float soft = std::max(t.softness, 0.5f / size);
            // Mask 15 is covered outright. Without this case, and the one that skips the fraying,
            // noise could open holes in the middle of a full area.
            float cover = mask == 15 ? 1.0f : Smooth(0.5f - soft, 0.5f + soft, f);
            Rgba c = Surface(name, t, u, v);
            if (mask != 15) {
                if (name == "Sand") {
                    // Wet sand at the water's edge and a line of foam just outside it.
                    c = c.Mixed(t.dark.Scaled(0.88f), Smooth(0.62f, 0.5f, f) * 0.6f);
                    // Foam lies in a narrow band of the field: it rises from 0.36 to 0.46, holds
                    // until 0.48 and is gone by 0.52.
                    const float foam = Smooth(0.36f, 0.46f, f) * (1 - Smooth(0.48f, 0.52f, f));
                    if (foam > 0 && cover < 1) {
                        const float a = std::max(cover, foam * 0.85f);
                        // The foam sits beneath the sand, so its share of the colour shrinks as
                        // the sand's cover grows and is nothing at full cover. The floor of 1e-3
                        // keeps the division away from zero.
                        c = c.Mixed(kWhite, foam / std::max(a, 1e-3f) * (1 - cover));
                        // The pixel has to become as opaque as the foam, or the later fade by
                        // `cover` would remove the foam outside the sand.
                        cover = a;
                    }
                } else if (name == "Grass") {
                    // A darker rim and the ledge's shadow on what lies below.
                    c = c.Mixed(t.dark.Scaled(0.8f), Smooth(0.6f, 0.5f, f) * 0.7f);
                    // The shadow is strongest next to the grass and is cancelled where the grass
                    // itself covers the pixel.
                    const float ledge = Smooth(0.38f, 0.48f, f) * (1 - cover);
                    if (ledge > 0) {
                        const Rgba shade{40, 70, 24, 255};
                        const float a = cover + ledge * 0.35f;
                        // Shares the colour between grass and shadow by what each adds to the
                        // alpha. At f = 0.43 with a softness of 0.02, cover is 0 and ledge 0.5, so
                        // the alpha is 0.175 and the colour is pure shade.
                        c = c.Mixed(shade, ledge * 0.35f / std::max(a, 1e-3f));
                        cover = a;
                    }
                } else if (name == "Path" || name == "Floor") {
                    // A worn, darker rim, without changing the cover. The terrains not named in
                    // this chain keep a plain fade at their edges.
                    c = c.Mixed(t.dark.Scaled(0.85f), Smooth(0.62f, 0.5f, f) * 0.6f);
                }
            }
            // Cover goes into the alpha alone; the colour is left as it is, not darkened to match.
            c.a = static_cast<std::uint8_t>(std::lround(c.a * Clamp01(cover)));
            Put(layer, x, y, c);
        }
    }
}

// ---- Shared painting -------------------------------------------------------------------------

// A filled polygon with a dark outline of `edge` pixels.
void Outlined(PixelCanvas& layer, const std::vector<Point>& points, Rgba fill, float edge) {
    // The shape gets a canvas of its own, so the outline is taken from this polygon and not from
    // what the layer already holds. The canvas has the layer's size, so points need no shifting.
    PixelCanvas shape(layer.Width(), layer.Height());
    shape.FillPolygon(points, fill);
    const PixelCanvas outline = shape.Silhouette(edge, kInk);
    // The outline goes down first and the fill over it; the other way round the ink would cover
    // the shape.
    layer.Draw(outline, 0, 0, static_cast<float>(layer.Width()), static_cast<float>(layer.Height()));
    layer.Draw(shape, 0, 0, static_cast<float>(layer.Width()), static_cast<float>(layer.Height()));
}

// The outline is added outside the given box, which makes the painted area `edge` pixels larger on
// each side. The ink's corners are rounded while the fill keeps square ones. With `edge` at 0
// there is no outline.
void Rect(PixelCanvas& layer, float x, float y, float w, float h, Rgba fill, float edge = 0) {
    if (edge > 0) layer.FillRoundedRect(x - edge, y - edge, w + 2 * edge, h + 2 * edge, edge, kInk);
    layer.FillRoundedRect(x, y, w, h, 0, fill);
}

// A picture shaded top to bottom from `top` to `bottom`.
void Gradient(PixelCanvas& layer, float x, float y, float w, float h, float radius, Rgba top, Rgba bottom) {
    // The shader receives positions on the layer, so `y` is taken off before dividing by the
    // height.
    layer.ShadeRoundedRect(x, y, w, h, radius, [&](float, float py) { return top.Mixed(bottom, (py - y) / h); });
}

// An elliptical shadow made with a circle shader: the circle of radius `rx` limits the area and
// the distance, scaled by both radii, fades to nothing at the ellipse's rim. `ry` must not exceed
// `rx`, or the circle would cut the ellipse off.
void Shadow(PixelCanvas& layer, float cx, float cy, float rx, float ry) {
    layer.ShadeCircle(cx, cy, rx, [&](float px, float py) {
        const float dx = (px - cx) / rx, dy = (py - cy) / ry;
        const float d = std::sqrt(dx * dx + dy * dy);
        return kGroundShadow.Faded(Clamp01(1 - d) * 1.6f);
    });
}

// Places an emoji by the top left corner of its box, so callers that want it centred subtract half
// the size themselves. `edge` is the outline in pixels.
void Glyph(PixelCanvas& layer, ArtFonts& fonts, char32_t emoji, float x, float y, float w, float h, float edge = 2.0f) {
    DrawSticker(layer, fonts.Glyph(emoji), x, y, w, h, edge);
}

// A window: a frame, blue panes with a glint, and a sill.
void Window(PixelCanvas& layer, float x, float y, float w, float h, float e) {
    Rect(layer, x, y, w, h, {250, 246, 236, 255}, e);
    // The panes are inset by one and a half outline widths, which leaves the light frame showing
    // around them. The glass darkens downwards and slightly to the right.
    layer.ShadeRoundedRect(x + e * 1.5f, y + e * 1.5f, w - e * 3, h - e * 3, 0, [&](float px, float py) {
        const float t = (py - y) / h + (px - x) / w * 0.3f;
        return Rgba{120, 190, 226, 255}.Mixed({70, 130, 190, 255}, t);
    });
    // The glazing bars come after the glass, since they have to lie on it.
    layer.DrawLine({x + w / 2, y + e}, {x + w / 2, y + h - e}, e, {250, 246, 236, 255});
    layer.DrawLine({x + e, y + h / 2}, {x + w - e, y + h / 2}, e, {250, 246, 236, 255});
    layer.DrawLine({x + w * 0.18f, y + h * 0.3f}, {x + w * 0.34f, y + h * 0.14f}, e * 0.8f, kWhite.Faded(0.7f));
    // The sill hangs below y + h and sticks out at both sides, so a window takes up more room than
    // the box it is given.
    Rect(layer, x - e * 1.5f, y + h, w + e * 3, e * 1.6f, {200, 160, 110, 255}, e * 0.6f);
}

void Door(PixelCanvas& layer, float x, float y, float w, float h, float e, Rgba wood) {
    // A corner radius of half the width rounds the top into an arch, so `y` is the crown of the
    // arch and not the start of straight sides.
    layer.FillRoundedRect(x - e, y - e, w + 2 * e, h + 2 * e, w * 0.5f, kInk);
    layer.FillRoundedRect(x, y, w, h + w * 0.5f, w * 0.5f - e, wood);
    layer.FillRoundedRect(x - e, y + h, w + 2 * e, e * 2, 0, kInk);  // the threshold
    for (int i = 1; i < 3; ++i)
        layer.DrawLine({x + w * i / 3.0f, y + w * 0.3f}, {x + w * i / 3.0f, y + h - e}, e * 0.5f, wood.Scaled(0.75f));
    layer.FillCircle(x + w * 0.78f, y + h * 0.6f, e * 0.9f, {240, 200, 80, 255});
}

// A pitched roof of tiles over (x .. x + w) whose eaves are at `eaves` and ridge at `ridge`.
void Roof(PixelCanvas& layer, float x, float w, float ridge, float eaves, float overhang, Rgba tiles, float e) {
    // The ridge is shorter than the wall by 14% at each end, while the eaves reach beyond it by
    // `overhang`. Being filled and outlined, the roof hides whatever was painted behind it before.
    const std::vector<Point> roof{
        {x - overhang, eaves}, {x + w * 0.14f, ridge}, {x + w * 0.86f, ridge}, {x + w + overhang, eaves}};
    Outlined(layer, roof, tiles, e);
    for (int row = 1; row < 4; ++row) {
        // Three courses at a quarter, a half and three quarters of the slope. The ends of each
        // line follow the slanted sides: at t = 0 they are the ridge's ends, at t = 1 the eaves'
        // ends. Drawing them `e` further in keeps them off the outline.
        const float t = row / 4.0f, yy = ridge + (eaves - ridge) * t;
        const float left = x + w * 0.14f + (-overhang - w * 0.14f) * t;
        const float right = x + w * 0.86f + (w + overhang - w * 0.86f) * t;
        layer.DrawLine({left + e, yy}, {right - e, yy}, e * 0.6f, tiles.Scaled(0.78f));
    }
    layer.DrawLine({x + w * 0.14f, ridge + e}, {x + w * 0.86f, ridge + e}, e * 0.7f, tiles.Mixed(kWhite, 0.35f));
}

// A striped awning with a scalloped hem.
void Awning(PixelCanvas& layer, float x, float y, float w, float h, Rgba stripe, float e) {
    // The white base shows through as the odd stripes, so the loop below paints the even ones
    // alone.
    const int stripes = 6;
    const std::vector<Point> shape{{x, y + h}, {x + w * 0.06f, y}, {x + w * 0.94f, y}, {x + w, y + h}};
    Outlined(layer, shape, kWhite, e);
    for (int i = 0; i < stripes; i += 2) {
        // The upper edge maps into 0.06..0.94 of the width and the lower edge into the full width,
        // so stripes widen downwards. The first runs from 0.06 to about 0.207 at the top and from
        // 0 to about 0.167 at the hem.
        const float a = static_cast<float>(i) / stripes, b = static_cast<float>(i + 1) / stripes;
        layer.FillPolygon({{x + w * (0.06f + 0.88f * a), y + e * 0.5f},
                           {x + w * (0.06f + 0.88f * b), y + e * 0.5f},
                           {x + w * b, y + h},
                           {x + w * a, y + h}},
                          stripe);
    }
    // One scallop to a stripe, coloured by the same even and odd rule so that it continues the
    // stripe above it. They come last because they cover the straight hem.
    for (int i = 0; i < stripes; ++i) {
        const float cx = x + w * (i + 0.5f) / stripes;
        // Half a stripe's width, cut to 92% so that a sliver of ink separates neighbouring
        // scallops.
        const float r = w / stripes / 2 * 0.92f;
        layer.FillEllipse(cx, y + h, r + e * 0.6f, r * 0.45f + e * 0.6f, kInk);
        layer.FillEllipse(cx, y + h, r, r * 0.45f, i % 2 == 0 ? stripe : kWhite);
    }
}

// One crack that forks: the first line ends at (0.3, 0.25) of the size `s`, and both thinner
// branches start there. The three must keep that point in common.
void Cracks(PixelCanvas& layer, float x, float y, float s, float e) {
    const Rgba crack{70, 50, 40, 220};
    layer.DrawLine({x, y}, {x + s * 0.3f, y + s * 0.25f}, e * 0.7f, crack);
    layer.DrawLine({x + s * 0.3f, y + s * 0.25f}, {x + s * 0.22f, y + s * 0.55f}, e * 0.6f, crack);
    layer.DrawLine({x + s * 0.3f, y + s * 0.25f}, {x + s * 0.6f, y + s * 0.4f}, e * 0.5f, crack);
}

// A board between the centres of its two ends; with its outline it is width + 2 * e thick.
void Plank(PixelCanvas& layer, Point a, Point b, float width, float e) {
    layer.DrawLine(a, b, width + e * 2, kInk);
    layer.DrawLine(a, b, width, {176, 124, 72, 255});
    // The highlight is shifted straight up rather than across the board, which suits boards lying
    // nearly level.
    layer.DrawLine({a.x, a.y - width * 0.2f}, {b.x, b.y - width * 0.2f}, width * 0.25f, {206, 156, 100, 255});
    // Nails at 12% and 88% of the length, found by walking from `a` towards `b`, so they stay on
    // the board at any slope.
    layer.FillCircle(a.x + (b.x - a.x) * 0.12f, a.y + (b.y - a.y) * 0.12f, e * 0.8f, {90, 90, 96, 255});
    layer.FillCircle(a.x + (b.x - a.x) * 0.88f, a.y + (b.y - a.y) * 0.88f, e * 0.8f, {90, 90, 96, 255});
}

// Soft smudges gathered low on a wall: their centres fall in the bottom 45% of the box. The seed
// fixes the layout, so a building is dirty in the same places each time it is drawn.
void Grime(PixelCanvas& layer, float x, float y, float w, float h, int seed) {
    for (int i = 0; i < 9; ++i) {
        const float px = x + w * Hash(i, 1, seed), py = y + h * (0.55f + 0.45f * Hash(i, 2, seed));
        const float r = w * (0.05f + 0.07f * Hash(i, 3, seed));
        layer.ShadeCircle(px, py, r, [&](float qx, float qy) {
            const float d = std::sqrt((qx - px) * (qx - px) + (qy - py) * (qy - py)) / r;
            return Rgba{80, 70, 50, 255}.Faded(0.55f * Clamp01(1 - d));
        });
    }
}

// A quarter web whose corner is (x, y). Angles run from 0 to 90 degrees with y pointing down, so
// it opens to the right and downwards and belongs in a top left corner.
void Cobweb(PixelCanvas& layer, float x, float y, float s, float e) {
    const Rgba web{245, 245, 245, 200};
    for (int i = 0; i <= 4; ++i) {
        const float a = kPi / 2 * i / 4;
        layer.DrawLine({x, y}, {x + std::cos(a) * s, y + std::sin(a) * s}, e * 0.35f, web);
    }
    for (int ring = 1; ring <= 3; ++ring) {
        // Dividing by 3.5 rather than 3 puts the last ring at 0.86 of the length, so the threads
        // reach out past it.
        const float r = s * ring / 3.5f;
        for (int i = 0; i < 4; ++i) {
            const float a = kPi / 2 * i / 4, b = kPi / 2 * (i + 1) / 4;
            layer.DrawLine({x + std::cos(a) * r, y + std::sin(a) * r}, {x + std::cos(b) * r, y + std::sin(b) * r},
                           e * 0.3f, web);
        }
    }
}

void Vines(PixelCanvas& layer, float x, float y, float h, float e, int seed) {
    const Rgba leaf{72, 140, 52, 255};
    float px = x;
    for (int i = 0; i < 8; ++i) {
        // The stem strays from its starting x by at most 7.5% of the height to either side.
        const float ny = y + h * (i + 1) / 8.0f, nx = x + (Hash(i, 4, seed) - 0.5f) * h * 0.15f;
        layer.DrawLine({px, y + h * i / 8.0f}, {nx, ny}, e * 0.6f, {60, 100, 40, 255});
        layer.FillEllipse(nx + e * 2.2f * (i % 2 ? 1 : -1), ny - e, e * 2.4f, e * 1.4f, leaf);
        // The next segment starts where this one ended; without this the stem would break into
        // pieces.
        px = nx;
    }
}

// ---- Buildings -------------------------------------------------------------------------------
// Every building stands on the frame's lower middle: its front edge at 88% of the height.

struct Frame {
    // Pixel measures of the layer. DrawWorldSprite sets `e` to 1.4% of the shorter side but no
    // less than 2, so a side of 500 gives 7.
    float w, h, e;  // e: outline width
};

void Cafe(PixelCanvas& l, ArtFonts& fonts, Frame f) {
    const float w = f.w, h = f.h, e = f.e;
    Shadow(l, w * 0.5f, h * 0.9f, w * 0.48f, h * 0.07f);
    // The wall's rectangle, from which the other parts are placed. CafeDecal1 and CafeDecal2
    // repeat these four numbers, so a change here has to be made there too or the decals drift off
    // the wall.
    const float wx = w * 0.12f, wy = h * 0.44f, ww = w * 0.76f, wh = h * 0.44f;
    Rect(l, wx, wy, ww, wh, {246, 232, 200, 255}, e);
    // Repaints the inside of the wall with shading; the Rect before it is there for the outline.
    Gradient(l, wx, wy, ww, wh, 0, {250, 238, 210, 255}, {232, 212, 176, 255});
    Rect(l, wx, wy + wh * 0.82f, ww, wh * 0.18f, {150, 98, 62, 255});  // the wooden skirting
    // The eaves sit one outline width below the top of the wall, so the roof overlaps it and
    // leaves no gap.
    Roof(l, wx, ww, h * 0.18f, wy + e, w * 0.06f, {206, 92, 70, 255}, e);
    Window(l, wx + ww * 0.07f, wy + wh * 0.3f, ww * 0.24f, wh * 0.34f, e);
    // The mirror of the left window: 0.69 + 0.24 leaves the same 0.07 at the right.
    Window(l, wx + ww * 0.69f, wy + wh * 0.3f, ww * 0.24f, wh * 0.34f, e);
    Door(l, wx + ww * 0.39f, wy + wh * 0.3f, ww * 0.22f, wh * 0.52f, e, {132, 84, 52, 255});
    Awning(l, wx + ww * 0.03f, wy + wh * 0.08f, ww * 0.94f, wh * 0.16f, {214, 64, 64, 255}, e);
    // The sign on the roof: a cup in a round board.
    l.FillCircle(w * 0.5f, h * 0.27f, w * 0.1f + e, kInk);
    l.FillCircle(w * 0.5f, h * 0.27f, w * 0.1f, {250, 240, 220, 255});
    // The size uses the width both ways to keep the cup from stretching. On a square frame its
    // middle is at (0.5, 0.27), the centre of the round board.
    Glyph(l, fonts, U'\u2615', w * 0.43f, h * 0.2f, w * 0.14f, w * 0.14f);
    // Flower boxes under the windows.
    for (float x : {wx + ww * 0.07f, wx + ww * 0.69f}) {
        // These boxes use the windows' own x and width, and start just below the windows, which
        // end at 0.64 of the wall's height.
        Rect(l, x, wy + wh * 0.68f, ww * 0.24f, wh * 0.07f, {150, 98, 62, 255}, e * 0.6f);
        for (int i = 0; i < 3; ++i)
            l.FillCircle(x + ww * (0.04f + 0.08f * i), wy + wh * 0.67f, e * 1.8f,
                         i % 2 ? Rgba{255, 200, 60, 255} : Rgba{236, 96, 140, 255});
    }
}

// Paints damage alone, without wall or shadow, so that the picture can be laid over the cafe when
// both have the same frame.
void CafeDecal1(PixelCanvas& l, Frame f) {
    const float w = f.w, h = f.h, e = f.e;
    const float wx = w * 0.12f, wy = h * 0.44f, ww = w * 0.76f, wh = h * 0.44f;
    // Boards nailed over the door and the windows, cracks in the wall.
    Plank(l, {wx + ww * 0.36f, wy + wh * 0.4f}, {wx + ww * 0.64f, wy + wh * 0.75f}, h * 0.035f, e);
    // Slopes against the plank before it, and the two make a cross over the door. The next two
    // planks cover the windows.
    Plank(l, {wx + ww * 0.64f, wy + wh * 0.42f}, {wx + ww * 0.36f, wy + wh * 0.72f}, h * 0.035f, e);
    Plank(l, {wx + ww * 0.05f, wy + wh * 0.38f}, {wx + ww * 0.33f, wy + wh * 0.56f}, h * 0.028f, e);
    Plank(l, {wx + ww * 0.67f, wy + wh * 0.55f}, {wx + ww * 0.95f, wy + wh * 0.4f}, h * 0.028f, e);
    Cracks(l, wx + ww * 0.05f, wy + wh * 0.05f, ww * 0.25f, e);
    Cracks(l, wx + ww * 0.75f, wy + wh * 0.62f, ww * 0.2f, e);
    // A hole in the roof.
    l.FillEllipse(w * 0.7f, h * 0.3f, w * 0.06f, h * 0.03f, {60, 40, 30, 230});
}

void CafeDecal2(PixelCanvas& l, Frame f) {
    const float w = f.w, h = f.h, e = f.e;
    const float wx = w * 0.12f, wy = h * 0.44f, ww = w * 0.76f, wh = h * 0.44f;
    // Dirt goes on before the web and the vines, which lie over it.
    Grime(l, wx, wy, ww, wh, 3);
    Cobweb(l, wx + e, wy + e, ww * 0.14f, e);
    Vines(l, wx + ww * 0.96f, wy, wh * 0.9f, e, 5);
    // Shorter than the vine at the right and grown from another seed, so the two sides do not look
    // like copies.
    Vines(l, wx + ww * 0.03f, wy + wh * 0.3f, wh * 0.6f, e, 6);
}

void Kitchen(PixelCanvas& l, ArtFonts& fonts, Frame f) {
    const float w = f.w, h = f.h, e = f.e;
    Shadow(l, w * 0.5f, h * 0.9f, w * 0.46f, h * 0.07f);
    // The wall's rectangle, repeated in KitchenDecal1 and KitchenDecal2; the three have to agree.
    // The chimney is painted before the roof so that the roof hides its foot.
    const float wx = w * 0.14f, wy = h * 0.46f, ww = w * 0.72f, wh = h * 0.42f;
    // A brick chimney behind the roof with a curl of steam.
    Rect(l, w * 0.66f, h * 0.14f, w * 0.09f, h * 0.2f, {168, 80, 60, 255}, e);
    // Each puff of steam is further right and higher than the last: (0.71, 0.10), (0.74, 0.07),
    // (0.77, 0.04).
    for (int i = 0; i < 3; ++i)
        l.FillCircle(w * (0.71f + 0.03f * i), h * (0.1f - 0.03f * i), w * 0.03f, kWhite.Faded(0.8f));
    Rect(l, wx, wy, ww, wh, {250, 214, 160, 255}, e);
    Gradient(l, wx, wy, ww, wh, 0, {252, 222, 172, 255}, {236, 192, 136, 255});
    // Brick courses along the foot.
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 8; ++i)
            Rect(l, wx + ww * (i + (row % 2) * 0.5f) / 8.0f + e * 0.3f, wy + wh * (0.8f + 0.1f * row),
                 ww / 8 - e * 0.6f, wh * 0.09f - e * 0.3f, {186, 96, 70, 255});
    Roof(l, wx, ww, h * 0.22f, wy + e, w * 0.05f, {70, 110, 160, 255}, e);
    // Window and door are not symmetrical here. KitchenDecal1 aims its plank at this window, so
    // moving one means moving the other.
    Window(l, wx + ww * 0.1f, wy + wh * 0.25f, ww * 0.3f, wh * 0.36f, e);
    Door(l, wx + ww * 0.58f, wy + wh * 0.26f, ww * 0.24f, wh * 0.56f, e, {96, 120, 80, 255});
    Glyph(l, fonts, U'\U0001F373', w * 0.42f, h * 0.27f, w * 0.16f, w * 0.16f);  // 🍳 sign
}

void KitchenDecal1(PixelCanvas& l, Frame f) {
    const float w = f.w, h = f.h, e = f.e;
    const float wx = w * 0.14f, wy = h * 0.46f, ww = w * 0.72f, wh = h * 0.42f;
    // Runs from 0.08 to 0.42 of the wall, a little past both sides of the window at 0.1 to 0.4.
    Plank(l, {wx + ww * 0.08f, wy + wh * 0.3f}, {wx + ww * 0.42f, wy + wh * 0.58f}, h * 0.03f, e);
    Cracks(l, wx + ww * 0.45f, wy + wh * 0.1f, ww * 0.3f, e);
}

void KitchenDecal2(PixelCanvas& l, Frame f) {
    const float w = f.w, h = f.h, e = f.e;
    const float wx = w * 0.14f, wy = h * 0.46f, ww = w * 0.72f, wh = h * 0.42f;
    Grime(l, wx, wy, ww, wh, 9);
    Cobweb(l, wx + e, wy + e, ww * 0.16f, e);
}

// The foundation of a building to come: a slab, stakes and a rope, a pile of bricks and planks.
void Pad(PixelCanvas& l, ArtFonts& fonts, Frame f) {
    const float w = f.w, h = f.h, e = f.e;
    Shadow(l, w * 0.5f, h * 0.86f, w * 0.46f, h * 0.08f);
    const std::vector<Point> slab{{w * 0.1f, h * 0.7f},
                                  {w * 0.22f, h * 0.56f},
                                  {w * 0.9f, h * 0.56f},
                                  {w * 0.9f, h * 0.84f},
                                  {w * 0.1f, h * 0.84f}};
    Outlined(l, {{w * 0.1f, h * 0.62f}, {w * 0.9f, h * 0.62f}, {w * 0.9f, h * 0.86f}, {w * 0.1f, h * 0.86f}},
             {196, 192, 184, 255}, e);
    // A lighter strip along the upper edge gives the slab its lit face.
    l.FillRoundedRect(w * 0.1f, h * 0.62f, w * 0.8f, h * 0.05f, 0, {220, 216, 208, 255});
    (void)slab;
    for (float x : {0.12f, 0.88f}) {
        Rect(l, w * x - e, h * 0.48f, e * 2, h * 0.16f, {176, 124, 72, 255}, e * 0.6f);
    }
    // The rope is tied to the same 0.12 and 0.88 as the stakes and is drawn over them.
    l.DrawLine({w * 0.12f, h * 0.5f}, {w * 0.88f, h * 0.5f}, e * 0.6f, {236, 96, 60, 255});
    Glyph(l, fonts, U'\U0001F9F1', w * 0.18f, h * 0.52f, w * 0.24f, w * 0.24f);  // 🧱
    Glyph(l, fonts, U'\U0001FAB5', w * 0.56f, h * 0.56f, w * 0.26f, w * 0.2f);   // 🪵
    Glyph(l, fonts, U'\U0001F6A7', w * 0.4f, h * 0.6f, w * 0.18f, w * 0.18f);    // 🚧
}

// A yellow tower crane, its jib over the site and a hook hanging from it.
void Crane(PixelCanvas& l, Frame f) {
    const float w = f.w, h = f.h, e = f.e;
    const Rgba yellow{246, 190, 40, 255};
    // The mast's left side, top, foot and width. Jib, cab and load are placed from these, so the
    // crane moves and scales as one.
    const float mx = w * 0.22f, top = h * 0.12f, foot = h * 0.86f, mw = w * 0.08f;
    Shadow(l, mx + mw / 2, foot, w * 0.14f, h * 0.03f);
    Rect(l, mx, top, mw, foot - top, yellow, e);
    // Cross braces in squares as tall as the mast is wide. Stopping before foot - mw keeps the
    // last cross from reaching below the mast.
    for (float y = top + mw; y < foot - mw; y += mw) {
        l.DrawLine({mx, y}, {mx + mw, y + mw}, e * 0.6f, kInk);
        l.DrawLine({mx + mw, y}, {mx, y + mw}, e * 0.6f, kInk);
    }
    // The jib's upper edge and depth; the depth also sets the spacing of its braces and the size
    // of the counterweight.
    const float jy = top + mw * 0.2f, jh = mw * 0.7f;
    Rect(l, mx - w * 0.12f, jy, w * 0.86f, jh, yellow, e);
    for (float x = mx - w * 0.12f; x < mx + w * 0.72f; x += jh) l.DrawLine({x, jy}, {x + jh, jy + jh}, e * 0.5f, kInk);
    Rect(l, mx - w * 0.12f, jy + jh, w * 0.1f, jh * 1.2f, {120, 120, 128, 255}, e);         // the counterweight
    Rect(l, mx - mw * 0.2f, top - mw * 0.9f, mw * 1.4f, mw * 0.9f, {220, 80, 60, 255}, e);  // the cab
    // The line the cable hangs on. Hook and load are placed from it, the load centred by stepping
    // back half its width.
    const float hx = mx + w * 0.6f;
    l.DrawLine({hx, jy + jh}, {hx, h * 0.5f}, e * 0.5f, kInk);
    l.DrawLine({hx, h * 0.5f}, {hx + w * 0.03f, h * 0.53f}, e * 0.9f, {90, 90, 96, 255});
    Rect(l, hx - w * 0.06f, h * 0.53f, w * 0.12f, h * 0.05f, {176, 124, 72, 255}, e * 0.6f);  // a load of planks
}

void Shed(PixelCanvas& l, ArtFonts& fonts, Frame f) {
    const float w = f.w, h = f.h, e = f.e;
    Shadow(l, w * 0.5f, h * 0.9f, w * 0.42f, h * 0.07f);
    const float wx = w * 0.18f, wy = h * 0.5f, ww = w * 0.64f, wh = h * 0.38f;
    Rect(l, wx, wy, ww, wh, {170, 118, 70, 255}, e);
    for (int i = 1; i < 7; ++i)
        l.DrawLine({wx + ww * i / 7.0f, wy}, {wx + ww * i / 7.0f, wy + wh}, e * 0.5f, {130, 86, 50, 255});
    // Roof and door come after the board lines, so the lines end cleanly beneath them.
    Roof(l, wx, ww, h * 0.28f, wy + e, w * 0.06f, {96, 120, 90, 255}, e);
    Door(l, wx + ww * 0.32f, wy + wh * 0.3f, ww * 0.36f, wh * 0.55f, e, {110, 74, 44, 255});
    Glyph(l, fonts, U'\U0001F6E0', w * 0.42f, h * 0.33f, w * 0.16f, w * 0.16f);  // 🛠️
}

// A building from an emoji, set on a stone base with a shadow (the store, the house).
void EmojiBuilding(PixelCanvas& l, ArtFonts& fonts, Frame f, char32_t emoji) {
    const float w = f.w, h = f.h;
    Shadow(l, w * 0.5f, h * 0.9f, w * 0.46f, h * 0.07f);
    l.FillRoundedRect(w * 0.08f, h * 0.84f, w * 0.84f, h * 0.07f, h * 0.03f, {150, 146, 140, 255});
    // The picture's box reaches down to 0.88 of the height while the base starts at 0.84, so the
    // building stands in the stone instead of hovering above it.
    Glyph(l, fonts, emoji, w * 0.06f, h * 0.08f, w * 0.88f, h * 0.8f, std::max(2.0f, w * 0.012f));
}

void Library(PixelCanvas& l, ArtFonts& fonts, Frame f) {
    const float w = f.w, h = f.h, e = f.e;
    Shadow(l, w * 0.5f, h * 0.9f, w * 0.48f, h * 0.07f);
    const float wx = w * 0.1f, wy = h * 0.42f, ww = w * 0.8f, wh = h * 0.44f;
    Rect(l, wx, wy, ww, wh, {226, 222, 236, 255}, e);
    // A triangular gable in place of Roof, wider than the wall by 4% of the frame at each side and
    // overlapping it by one outline width.
    Outlined(l, {{wx - w * 0.04f, wy + e}, {w * 0.5f, h * 0.16f}, {wx + ww + w * 0.04f, wy + e}}, {124, 96, 170, 255},
             e);
    // Five columns with centres at 0.1, 0.3, 0.5, 0.7 and 0.9 of the wall. Their feet end at 0.86,
    // exactly where the steps begin.
    for (int i = 0; i < 5; ++i) {
        const float cx = wx + ww * (0.1f + 0.2f * i);
        Rect(l, cx - ww * 0.035f, wy + wh * 0.08f, ww * 0.07f, wh * 0.78f, {246, 244, 250, 255}, e * 0.6f);
    }
    Rect(l, wx - e, wy + wh * 0.86f, ww + 2 * e, wh * 0.14f, {190, 186, 200, 255}, e * 0.6f);  // steps
    // The door must follow the columns, because it stands in front of the middle one.
    Door(l, wx + ww * 0.42f, wy + wh * 0.36f, ww * 0.16f, wh * 0.44f, e, {110, 70, 120, 255});
    Glyph(l, fonts, U'\U0001F4DA', w * 0.42f, h * 0.24f, w * 0.16f, w * 0.16f);  // 📚
}

// A market counter under a striped awning, with a scale and a pile of coins on it.
void Counter(PixelCanvas& l, ArtFonts& fonts, Frame f) {
    const float w = f.w, h = f.h, e = f.e;
    Shadow(l, w * 0.5f, h * 0.9f, w * 0.46f, h * 0.07f);
    // The posts come first: the awning hides their tops and the counter's front hides their feet.
    for (float x : {0.16f, 0.8f}) Rect(l, w * x, h * 0.3f, w * 0.04f, h * 0.4f, {150, 98, 62, 255}, e);
    Awning(l, w * 0.1f, h * 0.24f, w * 0.8f, h * 0.14f, {60, 150, 200, 255}, e);
    Rect(l, w * 0.1f, h * 0.62f, w * 0.8f, h * 0.26f, {190, 134, 82, 255}, e);
    for (int i = 1; i < 5; ++i)
        l.DrawLine({w * (0.1f + 0.16f * i), h * 0.63f}, {w * (0.1f + 0.16f * i), h * 0.87f}, e * 0.5f,
                   {150, 98, 62, 255});
    // The counter top is wider than the front and covers its upper edge.
    Rect(l, w * 0.06f, h * 0.58f, w * 0.88f, h * 0.05f, {214, 162, 104, 255}, e);
    // On a square frame the goods end between 0.59 and 0.60 of the height, just past the top's
    // upper edge at 0.58, so they seem to stand on it. They are painted after the counter for the
    // same reason.
    Glyph(l, fonts, U'\u2696', w * 0.2f, h * 0.42f, w * 0.18f, w * 0.18f);       // ⚖️
    Glyph(l, fonts, U'\U0001FA99', w * 0.62f, h * 0.47f, w * 0.13f, w * 0.13f);  // 🪙
    Glyph(l, fonts, U'\U0001F4E6', w * 0.42f, h * 0.44f, w * 0.15f, w * 0.15f);  // 📦
}

// A wooden pier seen from above, running up the frame to the shore, with posts and a rope.
void Dock(PixelCanvas& l, Frame f) {
    const float w = f.w, h = f.h, e = f.e;
    const float x = w * 0.18f, pw = w * 0.64f;
    // Shifted right and down, and painted before the deck so that it shows along the edges alone.
    l.FillRoundedRect(x + e * 2, e * 4, pw, h - e * 6, e, {20, 60, 100, 90});  // its shadow on the water
    Rect(l, x, e, pw, h - e * 6, {182, 130, 78, 255}, e);
    const int planks = 14;
    for (int i = 0; i < planks; ++i) {
        // The boards share the deck's height evenly, fourteen to the pier.
        const float y = e + (h - e * 6) * i / planks;
        // Each board gets its own shade between two browns. The fixed seed makes the pier look the
        // same in every run.
        const Rgba wood = Rgba{182, 130, 78, 255}.Mixed({206, 156, 100, 255}, Hash(i, 0, 3));
        // One outline width is left free between boards, where the deck beneath shows as a gap.
        // The frame has to be taller than 20 * e for a board to have any height left.
        l.FillRoundedRect(x + e * 0.5f, y + e * 0.5f, pw - e, (h - e * 6) / planks - e, 0, wood);
        l.FillCircle(x + e * 3, y + (h - e * 6) / planks / 2, e * 0.6f, {90, 80, 70, 255});
        l.FillCircle(x + pw - e * 3, y + (h - e * 6) / planks / 2, e * 0.6f, {90, 80, 70, 255});
    }
    for (float py : {0.25f, 0.6f, 0.92f}) {
        // Post centres lie 2.5 outline widths outside the deck and the posts have a radius of 3.2,
        // so they overlap its edge slightly and look fastened to it.
        for (float px : {x - e * 2.5f, x + pw + e * 2.5f}) {
            l.FillCircle(px, h * py, e * 3.2f, kInk);
            l.FillCircle(px, h * py, e * 2.4f, {140, 96, 60, 255});
            l.FillCircle(px - e * 0.6f, h * py - e * 0.6f, e * 0.9f, {176, 124, 72, 255});
        }
    }
}

// ---- Props -----------------------------------------------------------------------------------

void Bush(PixelCanvas& l, float w, float h, int seed) {
    Shadow(l, w * 0.5f, h * 0.86f, w * 0.42f, h * 0.08f);
    const Rgba dark{58, 122, 44, 255}, mid{86, 160, 58, 255}, light{130, 196, 84, 255};
    const Point puffs[] = {{0.3f, 0.62f}, {0.7f, 0.62f}, {0.5f, 0.5f}, {0.36f, 0.44f}, {0.64f, 0.44f}, {0.5f, 0.68f}};
    // The ink discs are all laid down before the first puff. Outlining puff by puff would leave
    // dark rings inside the bush; this way one outline runs around the whole.
    for (const auto& p : puffs) l.FillCircle(w * p.x, h * p.y, w * 0.2f + 2.5f, kInk);
    for (const auto& p : puffs) {
        const float cx = w * p.x, cy = h * p.y, r = w * 0.2f;
        l.ShadeCircle(cx, cy, r, [&](float px, float py) {
            // Goes from 0 at the top of a puff to 1 at its bottom, a little lower towards the
            // right, which is the lighter side.
            const float t = Clamp01(((py - cy) / r + 1) / 2 - (px - cx) / r * 0.15f);
            // The darkest green joins in below t = 0.6 alone, which keeps it to the underside.
            return light.Mixed(mid, t * 1.3f).Mixed(dark, std::max(0.0f, t - 0.6f) * 2);
        });
    }
    // Loose highlights on the leaves. These are what `seed` moves; the puffs stand in the same
    // places in each bush.
    for (int i = 0; i < 6; ++i)
        l.FillEllipse(w * (0.3f + 0.4f * Hash(i, 1, seed)), h * (0.4f + 0.25f * Hash(i, 2, seed)), w * 0.035f,
                      w * 0.02f, light.Mixed(kWhite, 0.2f));
}

void Table(PixelCanvas& l, ArtFonts& fonts, float w, float h) {
    Shadow(l, w * 0.5f, h * 0.84f, w * 0.42f, h * 0.09f);
    const float e = std::max(2.0f, w * 0.02f);
    // Two chairs, the round table top and a cup on it.
    for (float x : {0.14f, 0.74f}) {
        // The chairs go first because the table top overlaps their inner sides.
        Rect(l, w * x, h * 0.5f, w * 0.12f, h * 0.08f, {186, 110, 70, 255}, e);
        Rect(l, w * (x + 0.02f), h * 0.58f, w * 0.02f, h * 0.2f, {120, 70, 40, 255});
        Rect(l, w * (x + 0.08f), h * 0.58f, w * 0.02f, h * 0.2f, {120, 70, 40, 255});
    }
    Rect(l, w * 0.47f, h * 0.46f, w * 0.06f, h * 0.34f, {110, 110, 120, 255}, e * 0.6f);
    // The top covers the upper end of the table's leg. The third, smaller ellipse sits slightly
    // higher, so the front of the rim looks thicker.
    l.FillEllipse(w * 0.5f, h * 0.44f, w * 0.3f + e, h * 0.1f + e, kInk);
    l.FillEllipse(w * 0.5f, h * 0.44f, w * 0.3f, h * 0.1f, {250, 246, 236, 255});
    l.FillEllipse(w * 0.5f, h * 0.425f, w * 0.26f, h * 0.07f, {240, 232, 216, 255});
    Glyph(l, fonts, U'\u2615', w * 0.4f, h * 0.28f, w * 0.2f, w * 0.2f);
}

void Debris(PixelCanvas& l, ArtFonts& fonts, float w, float h) {
    Shadow(l, w * 0.5f, h * 0.84f, w * 0.44f, h * 0.1f);
    const float e = std::max(2.0f, w * 0.02f);
    // One rock goes under the planks and the second over them, which makes the heap look tangled
    // rather than stacked.
    Glyph(l, fonts, U'\U0001FAA8', w * 0.08f, h * 0.46f, w * 0.36f, h * 0.36f);  // 🪨
    Plank(l, {w * 0.2f, h * 0.7f}, {w * 0.84f, h * 0.5f}, h * 0.08f, e);
    Plank(l, {w * 0.32f, h * 0.48f}, {w * 0.76f, h * 0.76f}, h * 0.07f, e);
    Glyph(l, fonts, U'\U0001FAA8', w * 0.58f, h * 0.56f, w * 0.28f, h * 0.28f);
}

void Planks(PixelCanvas& l, float w, float h) {
    Shadow(l, w * 0.5f, h * 0.8f, w * 0.44f, h * 0.1f);
    const float e = std::max(2.0f, w * 0.02f);
    // The left ends are 0.1 of the height apart and the right ends 0.12, so the boards fan out
    // slightly. Later boards lie in front.
    for (int i = 0; i < 3; ++i)
        Plank(l, {w * 0.12f, h * (0.5f + 0.1f * i)}, {w * 0.88f, h * (0.46f + 0.12f * i)}, h * 0.08f, e);
}

// A zone's pieces: one board of a footbridge, a cell of slime (edge to edge, so cells join) and
// the faint shade over a zone not yet open.
void BridgePlank(PixelCanvas& l, float w, float h) {
    // Taken from the height because the board is long and low. At a height of 100 the outline is 5
    // and the board with both edges is 60.
    const float e = std::max(2.0f, h * 0.05f);
    Plank(l, {w * 0.05f, h * 0.5f}, {w * 0.95f, h * 0.5f}, h * 0.5f, e);
}

void SlimeTile(PixelCanvas& l, float w, float h) {
    const Rgba goo{104, 70, 132, 235}, sheen{150, 112, 180, 240}, bubble{190, 232, 120, 255};
    // Square corners and no outline: with either, a grid would show between neighbouring cells.
    // This is the prop styled "slime"; the `draw` kind "slime" goes to Slime instead.
    l.FillRoundedRect(0, 0, w, h, 0, goo);
    for (int i = 0; i < 5; ++i) {
        // The hash takes fixed seeds, so one cell looks like the next.
        const float x = w * (0.15f + 0.7f * Hash(i, 3, 17)), y = h * (0.15f + 0.7f * Hash(i, 4, 17));
        l.FillEllipse(x, y, w * 0.16f, h * 0.1f, sheen);
    }
    for (int i = 0; i < 3; ++i) {
        const float x = w * (0.2f + 0.6f * Hash(i, 5, 23)), y = h * (0.2f + 0.6f * Hash(i, 6, 23));
        l.FillCircle(x, y, w * 0.07f, bubble.Faded(0.85f));
        l.FillCircle(x - w * 0.02f, y - w * 0.02f, w * 0.025f, kWhite);
    }
}

// A flat tint with an alpha of 48 out of 255, about 19%, so the ground stays readable under it.
void ZoneShade(PixelCanvas& l, float w, float h) { l.FillRoundedRect(0, 0, w, h, 0, {24, 34, 60, 48}); }

// A shrine on its stone plinth: its gate, golden light behind it once healed, or dripping with
// the island's purple slime.
void Shrine(PixelCanvas& l, ArtFonts& fonts, float w, float h, bool slimed) {
    Shadow(l, w * 0.5f, h * 0.9f, w * 0.44f, h * 0.07f);
    const float edge = std::max(2.0f, w * 0.02f);
    // The two glows have to come before the plinth and the gate, or they would wash over them.
    if (!slimed) {
        l.FillEllipse(w * 0.5f, h * 0.42f, w * 0.46f, h * 0.4f, Rgba{255, 226, 120, 90});
        l.FillEllipse(w * 0.5f, h * 0.42f, w * 0.32f, h * 0.28f, Rgba{255, 240, 170, 120});
    }
    l.FillRoundedRect(w * 0.1f, h * 0.76f, w * 0.8f, h * 0.14f, w * 0.03f, Rgba{128, 128, 140, 255});
    l.FillRoundedRect(w * 0.16f, h * 0.7f, w * 0.68f, h * 0.08f, w * 0.02f, Rgba{170, 170, 182, 255});
    Glyph(l, fonts, U'\u26E9', w * 0.14f, h * 0.06f, w * 0.72f, h * 0.68f, edge);  // the gate
    // From here on it is the slime, painted over the finished shrine. Plinth and gate are thus the
    // same in both versions.
    if (!slimed) return;
    const Rgba goo{104, 70, 132, 235}, sheen{150, 112, 180, 240}, bubble{190, 232, 120, 255};
    l.FillEllipse(w * 0.5f, h * 0.16f, w * 0.42f, h * 0.1f, goo);
    for (int i = 0; i < 6; ++i) {
        const float x = w * (0.18f + 0.64f * Hash(i, 7, 29)), top = h * 0.16f;
        // Drips hang between 0.16 and 0.46 of the height down from the slime on top, each ending
        // in a drop wider than its strand.
        const float length = h * (0.16f + 0.3f * Hash(i, 8, 29));
        l.FillRoundedRect(x - w * 0.035f, top, w * 0.07f, length, w * 0.035f, goo);
        l.FillCircle(x, top + length, w * 0.05f, goo);
    }
    l.FillEllipse(w * 0.5f, h * 0.74f, w * 0.46f, h * 0.09f, goo);
    for (int i = 0; i < 4; ++i) {
        const float x = w * (0.2f + 0.6f * Hash(i, 9, 31)), y = h * (0.2f + 0.5f * Hash(i, 10, 31));
        l.FillEllipse(x, y, w * 0.06f, h * 0.03f, sheen);
        l.FillCircle(x + w * 0.04f, y + h * 0.05f, w * 0.03f, bubble.Faded(0.85f));
    }
}

// One emoji fills the frame. With two, the second is set smaller at the lower right, over the
// first; any further ones are not drawn.
void EmojiProp(PixelCanvas& l, ArtFonts& fonts, float w, float h, const EmojiPicture& picture) {
    Shadow(l, w * 0.5f, h * 0.88f, w * 0.36f, h * 0.08f);
    const float edge = std::max(2.0f, w * 0.022f);
    if (picture.emoji.size() > 1) {
        Glyph(l, fonts, picture.emoji[0], w * 0.06f, h * 0.06f, w * 0.8f, h * 0.8f, edge);
        Glyph(l, fonts, picture.emoji[1], w * 0.5f, h * 0.5f, w * 0.42f, h * 0.42f, edge);
    } else {
        // `at` throws on an empty list. DrawWorldSprite comes here only after checking that there
        // is an emoji.
        Glyph(l, fonts, picture.emoji.at(0), w * 0.08f, h * 0.04f, w * 0.84f, h * 0.84f, edge);
    }
}

void RoseBush(PixelCanvas& l, ArtFonts& fonts, float w, float h) {
    Bush(l, w, h, 21);
    const Point roses[] = {{0.3f, 0.42f}, {0.58f, 0.34f}, {0.5f, 0.56f}, {0.72f, 0.5f}};
    // The points are the middles of the roses, hence the step back by half of the 0.2 size. They
    // are drawn over the finished bush.
    for (const auto& p : roses)
        Glyph(l, fonts, U'\U0001F339', w * p.x - w * 0.1f, h * p.y - h * 0.1f, w * 0.2f, h * 0.2f);
}

// ---- The fox ---------------------------------------------------------------------------------

enum class Facing { Down, Up, Left, Right };

// Paints one frame of the fox in a square of side `c`. A `walk` of -1 means standing and 0 to 3
// are the steps. DrawWorldSprite never passes Left: it asks for Right and mirrors the result, so
// the side view is laid out facing right.
void Fox(PixelCanvas& l, ArtFonts& fonts, float c, const std::string& library, Facing facing, int walk) {
    const Rgba fur{232, 124, 46, 255}, furDark{190, 90, 30, 255}, belly{252, 244, 232, 255};
    const float e = std::max(2.0f, c * 0.02f);
    // The walk: a bob (up on the passing frames) and the legs swinging in turn.
    const float bob = walk < 0 ? 0.0f : (walk % 2 == 0 ? -c * 0.025f : 0.0f);
    // Steps 1 and 3 are the strides, with the legs apart in opposite senses. Steps 0 and 2 are the
    // passing frames, with the legs together and the body raised by 2.5% of the frame: 5 pixels at
    // 200.
    const float swing = walk < 0 ? 0.0f : (walk == 1 ? 1.0f : walk == 3 ? -1.0f : 0.0f);
    // The shadow stays on the ground and shrinks a little while the body is up.
    Shadow(l, c * 0.5f, c * 0.9f, c * 0.26f - std::fabs(bob) * 0.5f, c * 0.05f);
    const bool side = facing == Facing::Left || facing == Facing::Right;
    // Tail, legs, body and apron are gathered here and put on the layer in one go, before the
    // head.
    PixelCanvas body(l.Width(), l.Height());
    // Tail: behind for Down, in front for Up, to the back for the sides.
    auto tail = [&] {
        const float tx = side ? c * 0.22f : c * 0.68f, ty = c * 0.66f + bob;
        body.FillEllipse(tx, ty, c * 0.13f + e, c * 0.08f + e, kInk);
        body.FillEllipse(tx, ty, c * 0.13f, c * 0.08f, fur);
        // The pale tip sits at the outer end, which is the left for a side view and the right
        // otherwise.
        body.FillEllipse(side ? tx - c * 0.09f : tx + c * 0.09f, ty - c * 0.01f, c * 0.05f, c * 0.045f, belly);
    };
    if (facing != Facing::Up) tail();
    // Legs.
    for (int i = 0; i < 2; ++i) {
        // The two legs always move in opposite directions.
        const float dir = i == 0 ? 1.0f : -1.0f;
        // Seen from the side the legs swing along x. From the front or back a stride cannot show
        // that way, so the next line moves them up and down instead.
        const float lx = side ? c * (0.42f + 0.16f * i) + swing * dir * c * 0.04f : c * (0.42f + 0.16f * i);
        // Legs take 30% of the bob, so the feet hardly leave the ground while the body rises.
        const float ly = c * 0.8f + (side ? 0 : swing * dir * c * 0.025f) + bob * 0.3f;
        body.FillRoundedRect(lx - c * 0.045f - e, ly - c * 0.1f - e, c * 0.09f + 2 * e, c * 0.12f + 2 * e, c * 0.04f,
                             kInk);
        body.FillRoundedRect(lx - c * 0.045f, ly - c * 0.1f, c * 0.09f, c * 0.12f, c * 0.04f, {70, 46, 36, 255});
    }
    // Body.
    body.FillEllipse(c * 0.5f, c * 0.66f + bob, c * 0.17f + e, c * 0.15f + e, kInk);
    body.FillEllipse(c * 0.5f, c * 0.66f + bob, c * 0.17f, c * 0.15f, fur);
    if (facing == Facing::Down) body.FillEllipse(c * 0.5f, c * 0.7f + bob, c * 0.09f, c * 0.1f, belly);
    // The belly is pushed towards the right, the way the side view faces.
    if (side) body.FillEllipse(c * 0.58f, c * 0.7f + bob, c * 0.08f, c * 0.07f, belly);
    // `library` chooses the costume: "Gardener" adds the apron here and the hat at the end, and
    // any other name gives the plain fox.
    if (library == "Gardener") {
        // A green apron with a pocket.
        const Rgba apron{86, 150, 74, 255};
        const float ax = side ? c * 0.56f : c * 0.5f;
        body.FillRoundedRect(ax - c * 0.1f - e, c * 0.58f + bob - e, c * 0.2f + 2 * e, c * 0.2f + 2 * e, c * 0.04f,
                             kInk);
        body.FillRoundedRect(ax - c * 0.1f, c * 0.58f + bob, c * 0.2f, c * 0.2f, c * 0.04f, apron);
        body.FillRoundedRect(ax - c * 0.05f, c * 0.66f + bob, c * 0.1f, c * 0.06f, c * 0.02f, apron.Scaled(0.8f));
    }
    // From behind, the tail is nearest to the viewer and so goes over the body and the apron.
    if (facing == Facing::Up) tail();
    // Must precede the head, which overlaps the top of the body.
    l.Draw(body, 0, 0, c, c);
    // The head: the emoji's face for Down and the sides (turned a little), the back of the head
    // (fur and ears) for Up.
    const float hx = side ? c * (facing == Facing::Left ? 0.5f : 0.5f) : c * 0.5f, hy = c * 0.36f + bob;
    const float hs = c * 0.42f;
    if (facing == Facing::Up) {
        // Each ear is an ink triangle with a smaller brown one inside. The tip's offset is
        // multiplied by 1.3 so the ears lean outwards. The back of the head, painted next, hides
        // their lower ends.
        for (float dx : {-0.12f, 0.12f}) {
            l.FillPolygon({{hx + c * dx - c * 0.07f, hy - c * 0.04f},
                           {hx + c * dx * 1.3f, hy - c * 0.22f},
                           {hx + c * dx + c * 0.07f, hy - c * 0.04f}},
                          kInk);
            l.FillPolygon({{hx + c * dx - c * 0.05f, hy - c * 0.05f},
                           {hx + c * dx * 1.3f, hy - c * 0.19f},
                           {hx + c * dx + c * 0.05f, hy - c * 0.05f}},
                          furDark);
        }
        l.FillEllipse(hx, hy + c * 0.02f, c * 0.17f + e, c * 0.15f + e, kInk);
        l.FillEllipse(hx, hy + c * 0.02f, c * 0.17f, c * 0.15f, fur);
        l.FillEllipse(hx, hy + c * 0.09f, c * 0.1f, c * 0.05f, furDark);
    } else {
        // The face gets a small canvas with a margin of 4 pixels on each side.
        PixelCanvas head(static_cast<int>(hs) + 8, static_cast<int>(hs) + 8);
        DrawSticker(head, fonts.Glyph(U'\U0001F98A'), 4, 4, hs, hs, e);
        PixelCanvas placed(l.Width(), l.Height());
        // Centres the small canvas on (hx, hy); the extra 4 and 8 account for its margin.
        placed.Draw(head, hx - hs / 2 - 4, hy - hs / 2 - 4, hs + 8, hs + 8);
        if (side) {
            // Turned: squeezed a little towards the way it faces (the frame is mirrored for Left).
            PixelCanvas turned(l.Width(), l.Height());
            // Narrows the picture to 90% and shifts it by 6%. The middle of the frame moves from
            // 0.5 to 0.51, so the face leans slightly to the right.
            turned.Draw(placed, c * 0.06f, 0, c * 0.9f, c);
            placed = turned;
        }
        l.Draw(placed, 0, 0, c, c);
    }
    if (library == "Gardener") {
        // A straw hat.
        const float tx = side ? hx + c * 0.03f : hx;
        // Painted last, over the head. It is placed from `hy`, which already holds the bob, so hat
        // and head move together.
        Glyph(l, fonts, U'\U0001F452', tx - c * 0.17f, hy - c * 0.34f, c * 0.34f, c * 0.24f, e);
    }
}

// Returns a flipped copy and leaves the input alone: column 0 of a 64 pixel picture becomes column
// 63. Pixels are copied outright, so soft edges keep their alpha.
PixelCanvas Mirrored(const PixelCanvas& in) {
    PixelCanvas out(in.Width(), in.Height());
    for (int y = 0; y < in.Height(); ++y)
        for (int x = 0; x < in.Width(); ++x) Put(out, in.Width() - 1 - x, y, in.At(x, y));
    return out;
}

// ---- Portrait layers -------------------------------------------------------------------------
// One head frame for every layer: the face a circle in the upper middle, shoulders below.

// The layered avatar's parts, drawn light so a colour tints them: skins and hair nearly white,
// cloth mid-grey (its mask paints it), outlines dark. A "Hat" ending draws the hair as it shows
// under a hat (the crown cut away); a "Mask" ending draws a top's tint mask (white where the
// cloth takes the colour).
bool LayeredPortraitLayer(PixelCanvas& l, const std::string& name, float c) {
    // Returns false for a name it does not know, with nothing drawn, and leaves the error to
    // PortraitLayer.
    const float e = std::max(1.5f, c * 0.025f);
    // Centre and radius of the head. PortraitLayer uses the same numbers; both must stay equal for
    // layers from the two functions to line up.
    const float hx = c * 0.5f, hy = c * 0.42f, hr = c * 0.22f;
    const auto ends = [&](const char* suffix) {
        const std::string s = suffix;
        // The length test comes first because the subtraction is unsigned and would wrap round for
        // a name shorter than the suffix.
        return name.size() >= s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0;
    };
    const bool hatForm = ends("Hat");
    const bool mask = ends("Mask");
    std::string style = name;
    // "hairFront1Hat" becomes "hairFront1" and "teeAMask" becomes "teeA", so each variant runs
    // through the branch of its plain style. The hair branch alone looks at `hatForm`, and the
    // tops alone at `mask`; on other styles the ending changes nothing.
    if (hatForm) style.resize(style.size() - 3);
    if (mask) style.resize(style.size() - 4);
    const Rgba light{250, 246, 242, 255}, cloth{128, 128, 128, 255}, dark{50, 40, 40, 255};
    // Expects a canvas holding nothing but the one part, since the ink follows everything on it.
    const auto outlined = [&](PixelCanvas& shape) {
        l.Draw(shape.Silhouette(e, kInk), 0, 0, c, c);
        l.Draw(shape, 0, 0, c, c);
    };
    const auto cutCrown = [&](PixelCanvas& shape) {
        // Clears the rows above a line at 0.3 of the head's radius over its centre. At c = 100
        // that line is 35.4, so rows 0 to 34 go.
        for (int y = 0; y < shape.Height() && y < static_cast<int>(hy - hr * 0.3f); ++y)
            for (int x = 0; x < shape.Width(); ++x) Put(shape, x, y, {0, 0, 0, 0});
    };
    // Shoulders of the narrow (A) or broad (B) body.
    const auto torso = [&](PixelCanvas& into, bool broad, Rgba colour) {
        const float left = broad ? 0.1f : 0.2f, width = broad ? 0.8f : 0.6f;
        // Reaches from 0.72 to 1.12 of the frame. The part beyond the bottom is cut off, so the
        // shoulders run out of the picture and their lower round corners are not seen.
        into.FillRoundedRect(c * left, c * 0.72f, c * width, c * 0.4f, c * 0.15f, colour);
    };
    if (style == "bodyA" || style == "bodyB") {
        PixelCanvas shape(l.Width(), l.Height());
        torso(shape, style == "bodyB", light);
        // The neck joins the same canvas as the shoulders, so one outline goes round both. It is
        // slightly darker to set it apart from the face.
        shape.FillRoundedRect(hx - c * 0.07f, hy + hr * 0.6f, c * 0.14f, c * 0.2f, c * 0.04f, light.Scaled(0.93f));
        outlined(shape);
    } else if (style == "head1" || style == "head2") {
        PixelCanvas shape(l.Width(), l.Height());
        if (style == "head1")
            shape.FillCircle(hx, hy, hr, light);
        else
            shape.FillEllipse(hx, hy + hr * 0.05f, hr * 0.88f, hr * 1.08f, light);
        outlined(shape);
        // The cheeks are painted after outlining, straight onto the layer, because they should
        // have no ink around them.
        l.FillCircle(hx - hr * 0.55f, hy + hr * 0.38f, hr * 0.15f, {240, 150, 140, 110});
        l.FillCircle(hx + hr * 0.55f, hy + hr * 0.38f, hr * 0.15f, {240, 150, 140, 110});
    } else if (style == "eyes3") {
        for (float dx : {-0.09f, 0.09f}) {
            l.FillCircle(hx + c * dx, hy - hr * 0.05f, c * 0.04f, kWhite);
            l.FillCircle(hx + c * dx, hy - hr * 0.02f, c * 0.028f, {60, 110, 170, 255});
            l.FillCircle(hx + c * dx, hy - hr * 0.02f, c * 0.013f, dark);
            l.DrawLine({hx + c * dx - c * 0.045f, hy - hr * 0.28f}, {hx + c * dx + c * 0.045f, hy - hr * 0.34f}, e,
                       dark);
        }
    } else if (style == "brow1" || style == "brow2") {
        for (float side : {-1.0f, 1.0f}) {
            // `side` mirrors the offset of each brow. "brow1" uses the same stroke twice, while
            // "brow2" mirrors the stroke too, with the inner ends higher than the outer ones.
            const float x = hx + side * c * 0.09f, y = hy - hr * 0.45f;
            if (style == "brow1")
                l.DrawLine({x - c * 0.04f, y + e}, {x + c * 0.04f, y - e * 0.5f}, e * 1.3f, {70, 50, 40, 255});
            else
                l.DrawLine({x - side * c * 0.045f, y - e}, {x + side * c * 0.04f, y + e}, e * 1.6f, {70, 50, 40, 255});
        }
    } else if (style == "lips1" || style == "lips2") {
        if (style == "lips1") {
            // Two strokes that meet lower than they start, which makes a smile.
            l.DrawLine({hx - hr * 0.3f, hy + hr * 0.48f}, {hx, hy + hr * 0.6f}, e, {170, 80, 70, 255});
            l.DrawLine({hx, hy + hr * 0.6f}, {hx + hr * 0.3f, hy + hr * 0.48f}, e, {170, 80, 70, 255});
        } else {
            l.FillEllipse(hx, hy + hr * 0.55f, hr * 0.28f, hr * 0.16f, {150, 60, 60, 255});
            l.FillEllipse(hx, hy + hr * 0.5f, hr * 0.22f, hr * 0.06f, kWhite);
        }
    } else if (style == "hairFront1" || style == "hairFront2" || style == "hairFront3" || style == "hairBack2" ||
               style == "hairTop3") {
        PixelCanvas shape(l.Width(), l.Height());
        if (style == "hairFront1") {  // short, with a side parting
            shape.FillEllipse(hx, hy - hr * 0.5f, hr * 1.08f, hr * 0.66f, light);
            shape.FillEllipse(hx - hr * 0.35f, hy - hr * 0.25f, hr * 0.6f, hr * 0.32f, light);
            shape.FillRoundedRect(hx - hr * 1.08f, hy - hr * 0.5f, hr * 0.22f, hr * 0.75f, hr * 0.1f, light);
            shape.FillRoundedRect(hx + hr * 0.86f, hy - hr * 0.5f, hr * 0.22f, hr * 0.75f, hr * 0.1f, light);
        } else if (style == "hairFront2") {  // a fringe over long hair
            shape.FillEllipse(hx, hy - hr * 0.45f, hr * 1.12f, hr * 0.72f, light);
            shape.FillRoundedRect(hx - hr * 1.15f, hy - hr * 0.45f, hr * 0.35f, hr * 1.2f, hr * 0.15f, light);
            shape.FillRoundedRect(hx + hr * 0.8f, hy - hr * 0.45f, hr * 0.35f, hr * 1.2f, hr * 0.15f, light);
        } else if (style == "hairBack2") {  // the long hair behind the head and shoulders
            shape.FillRoundedRect(hx - hr * 1.3f, hy - hr * 0.9f, hr * 2.6f, hr * 2.6f, hr * 0.9f, light.Scaled(0.88f));
        } else if (style == "hairFront3") {  // curls
            for (int i = 0; i < 7; ++i) {
                // Seven curls at even angles from 1.05 to 1.95 pi. With y pointing down that is
                // the upper half of the circle, from just above the left side to just above the
                // right.
                const float a = kPi * (1.05f + 0.9f * i / 6.0f);
                shape.FillCircle(hx + std::cos(a) * hr * 0.95f, hy + std::sin(a) * hr * 0.8f, hr * 0.34f, light);
            }
        } else {  // a bun on top
            shape.FillCircle(hx, hy - hr * 1.35f, hr * 0.42f, light);
        }
        // The cut has to come before outlining so that the ink follows the new edge. The bun of
        // "hairTop3" lies wholly above the cut, so its hat form comes out empty.
        if (hatForm) cutCrown(shape);
        outlined(shape);
    } else if (style == "teeA" || style == "teeB" || style == "hoodieA" || style == "hoodieB") {
        // The last letter gives the body's width and the beginning of the name tells a hoodie from
        // a tee.
        const bool broad = style.back() == 'B', hoodie = style.rfind("hoodie", 0) == 0;
        PixelCanvas shape(l.Width(), l.Height());
        torso(shape, broad, mask ? kWhite : cloth);
        if (hoodie) {  // its hood around the neck
            shape.FillEllipse(hx, c * 0.73f, c * 0.2f, c * 0.07f, mask ? kWhite : cloth.Scaled(0.85f));
        }
        // The mask has no ink around it, so a tint applied through it leaves the cloth's outline
        // alone.
        if (mask) {
            // Collar and strings keep their own colour: left black.
            l.Draw(shape, 0, 0, c, c);
            // The same triangle as the collar in the other branch, and the strings match as well.
            // If one side is moved the other has to follow, or the tint would spill onto the
            // collar.
            l.FillPolygon({{hx - c * 0.09f, c * 0.72f}, {hx, c * 0.81f}, {hx + c * 0.09f, c * 0.72f}}, {0, 0, 0, 255});
            if (hoodie)
                for (float dx : {-0.05f, 0.05f})
                    l.DrawLine({hx + c * dx, c * 0.78f}, {hx + c * dx, c * 0.9f}, e, {0, 0, 0, 255});
        } else {
            outlined(shape);
            // Collar and strings go on after the outline and so have none of their own.
            l.FillPolygon({{hx - c * 0.09f, c * 0.72f}, {hx, c * 0.81f}, {hx + c * 0.09f, c * 0.72f}},
                          {236, 230, 222, 255});
            if (hoodie)
                for (float dx : {-0.05f, 0.05f})
                    l.DrawLine({hx + c * dx, c * 0.78f}, {hx + c * dx, c * 0.9f}, e, {236, 230, 222, 255});
        }
    } else if (style == "scarfAll") {  // fits every body: a scarf round the neck
        PixelCanvas shape(l.Width(), l.Height());
        shape.FillRoundedRect(hx - c * 0.16f, c * 0.66f, c * 0.32f, c * 0.1f, c * 0.05f, light);
        shape.FillRoundedRect(hx + c * 0.04f, c * 0.7f, c * 0.08f, c * 0.2f, c * 0.03f, light.Scaled(0.9f));
        outlined(shape);
    } else if (style == "cap" || style == "beanie" || style == "helmet") {
        // Hats are drawn on a canvas of their own, with a darker peak or band and the bobble, so
        // that one outline encloses the parts.
        PixelCanvas shape(l.Width(), l.Height());
        if (style == "cap") {
            shape.FillEllipse(hx, hy - hr * 0.6f, hr * 1.05f, hr * 0.58f, light);
            shape.FillEllipse(hx + hr * 0.65f, hy - hr * 0.32f, hr * 0.72f, hr * 0.2f, light.Scaled(0.85f));
        } else if (style == "beanie") {
            shape.FillEllipse(hx, hy - hr * 0.55f, hr * 1.12f, hr * 0.78f, light);
            shape.FillRoundedRect(hx - hr * 1.17f, hy - hr * 0.55f, hr * 2.34f, hr * 0.36f, hr * 0.15f,
                                  light.Scaled(0.85f));
            shape.FillCircle(hx, hy - hr * 1.38f, hr * 0.26f, kWhite);
        } else {  // a round helmet over the whole head, its visor open on the face
            shape.FillCircle(hx, hy, hr * 1.45f, light);
        }
        outlined(shape);
        if (style == "helmet") {
            const float vx = hr * 0.98f, vy = hr * 0.8f, cy = hy + hr * 0.05f;
            // Opens the visor by writing transparent pixels, because painting over the helmet
            // could not remove it. This runs after outlining, so no ink appears inside the hole,
            // and a face on a layer beneath can show through.
            for (int y = 0; y < l.Height(); ++y)
                for (int x = 0; x < l.Width(); ++x) {
                    // Distance from the visor's centre in units of its radii, measured at the
                    // pixel's middle; below 1 is inside the ellipse.
                    const float dx = (static_cast<float>(x) + 0.5f - hx) / vx,
                                dy = (static_cast<float>(y) + 0.5f - cy) / vy;
                    if (dx * dx + dy * dy < 1.0f) Put(l, x, y, {0, 0, 0, 0});
                }
            // The rim and the glint must follow the clearing, or it would erase them.
            l.StrokeCircle(hx, cy, hr * 0.98f, e, kInk);
            l.DrawLine({hx - hr * 0.5f, hy - hr * 0.4f}, {hx - hr * 0.1f, hy - hr * 0.55f}, e, {255, 255, 255, 160});
        }
    } else if (style == "glassesRound" || style == "glassesStar") {
        for (float dx : {-0.09f, 0.09f}) {
            if (style == "glassesRound")
                l.StrokeCircle(hx + c * dx, hy - hr * 0.05f, c * 0.055f, e, dark);
            else
                l.FillStar(hx + c * dx, hy - hr * 0.05f, c * 0.05f, c * 0.03f, {240, 120, 180, 220});
        }
        l.DrawLine({hx - c * 0.035f, hy - hr * 0.1f}, {hx + c * 0.035f, hy - hr * 0.1f}, e, dark);
    } else if (style == "backdrop") {  // the background's shape: a disc filling the frame
        // The radius is 0.49, so the disc stops short of the frame by 1% on each side.
        l.FillCircle(hx, c * 0.5f, c * 0.49f, kWhite);
    } else {
        return false;
    }
    return true;
}

// Draws one layer of a portrait. Its own styles carry their colours in the picture; a name it does
// not know is handed to LayeredPortraitLayer, whose parts are meant for tinting.
void PortraitLayer(PixelCanvas& l, const std::string& style, float c) {
    const float e = std::max(1.5f, c * 0.025f);
    const float hx = c * 0.5f, hy = c * 0.42f, hr = c * 0.22f;
    auto shoulders = [&](Rgba colour) {
        // The ink is the same shape grown by `e`. Both run past the bottom of the frame, so no
        // outline closes them off there.
        l.FillRoundedRect(c * 0.16f - e, c * 0.72f - e, c * 0.68f + 2 * e, c * 0.4f, c * 0.16f, kInk);
        l.FillRoundedRect(c * 0.16f, c * 0.72f, c * 0.68f, c * 0.4f, c * 0.15f, colour);
    };
    if (style == "body1" || style == "body2" || style == "head") {
        // "body2" is the darker skin. "body1" and "head" share the lighter one, and "head" leaves
        // out shoulders and neck.
        const Rgba skin = style == "body2" ? Rgba{176, 118, 84, 255} : Rgba{246, 204, 170, 255};
        if (style != "head") {
            shoulders(skin);
            l.FillRoundedRect(hx - c * 0.07f, hy + hr * 0.6f, c * 0.14f, c * 0.2f, c * 0.04f, skin.Scaled(0.92f));
        }
        // The head follows the neck and hides its upper end.
        l.FillCircle(hx, hy, hr + e, kInk);
        l.FillCircle(hx, hy, hr, skin);
        l.FillCircle(hx - hr * 0.55f, hy + hr * 0.35f, hr * 0.16f, {240, 140, 130, 120});
        l.FillCircle(hx + hr * 0.55f, hy + hr * 0.35f, hr * 0.16f, {240, 140, 130, 120});
        l.DrawLine({hx - hr * 0.25f, hy + hr * 0.5f}, {hx + hr * 0.25f, hy + hr * 0.5f}, e, {170, 80, 70, 255});
    } else if (style == "top1" || style == "top2") {
        const Rgba cloth = style == "top1" ? Rgba{80, 150, 210, 255} : Rgba{226, 96, 96, 255};
        shoulders(cloth);
        l.FillPolygon({{hx - c * 0.1f, c * 0.72f}, {hx, c * 0.82f}, {hx + c * 0.1f, c * 0.72f}},
                      cloth.Mixed(kWhite, 0.4f));
        if (style == "top2")
            for (int i = 0; i < 3; ++i) l.FillCircle(hx, c * (0.86f + 0.05f * i), e * 0.8f, kWhite);
    } else if (style == "top1Mask" || style == "top2Mask") {
        // The tint mask of a top: white where the cloth takes the chosen colour (not its outline,
        // its collar or its buttons).
        l.FillRoundedRect(c * 0.16f, c * 0.72f, c * 0.68f, c * 0.4f, c * 0.15f, kWhite);
        // Paints the collar black over the white. The triangle and the button positions repeat
        // those of the tops above, so they have to be changed together.
        l.FillPolygon({{hx - c * 0.1f, c * 0.72f}, {hx, c * 0.82f}, {hx + c * 0.1f, c * 0.72f}}, {0, 0, 0, 255});
        if (style == "top2Mask")
            for (int i = 0; i < 3; ++i) l.FillCircle(hx, c * (0.86f + 0.05f * i), e * 0.8f, {0, 0, 0, 255});
    } else if (style == "eyes1" || style == "eyes2") {
        for (float dx : {-0.09f, 0.09f}) {
            if (style == "eyes1") {
                l.FillCircle(hx + c * dx, hy - hr * 0.05f, c * 0.035f, kWhite);
                l.FillCircle(hx + c * dx, hy - hr * 0.02f, c * 0.024f, {50, 40, 40, 255});
                l.FillCircle(hx + c * dx + c * 0.008f, hy - hr * 0.08f, c * 0.008f, kWhite);
            } else {
                // Two strokes rising to a point in the middle: eyes closed in a smile.
                l.DrawLine({hx + c * dx - c * 0.03f, hy}, {hx + c * dx, hy - c * 0.025f}, e, {50, 40, 40, 255});
                l.DrawLine({hx + c * dx, hy - c * 0.025f}, {hx + c * dx + c * 0.03f, hy}, e, {50, 40, 40, 255});
            }
        }
    } else if (style == "hair1" || style == "hair2" || style == "hair3") {
        const Rgba hair = style == "hair1"   ? Rgba{110, 70, 40, 255}
                          : style == "hair2" ? Rgba{230, 180, 80, 255}
                                             : Rgba{40, 36, 40, 255};
        // A canvas of its own lets the overlapping pieces of hair share one outline.
        PixelCanvas shape(l.Width(), l.Height());
        if (style == "hair1") {  // short, with a side parting
            shape.FillEllipse(hx, hy - hr * 0.45f, hr * 1.08f, hr * 0.72f, hair);
            shape.FillEllipse(hx - hr * 0.3f, hy - hr * 0.2f, hr * 0.6f, hr * 0.35f, hair);
        } else if (style == "hair2") {  // a bob to the chin
            shape.FillEllipse(hx, hy - hr * 0.35f, hr * 1.15f, hr * 0.8f, hair);
            shape.FillRoundedRect(hx - hr * 1.15f, hy - hr * 0.4f, hr * 0.45f, hr * 1.3f, hr * 0.2f, hair);
            shape.FillRoundedRect(hx + hr * 0.7f, hy - hr * 0.4f, hr * 0.45f, hr * 1.3f, hr * 0.2f, hair);
        } else {  // curls
            for (int i = 0; i < 7; ++i) {
                // The same arc of curls as "hairFront3", with slightly larger circles.
                const float a = kPi * (1.05f + 0.9f * i / 6.0f);
                shape.FillCircle(hx + std::cos(a) * hr * 0.95f, hy + std::sin(a) * hr * 0.8f, hr * 0.36f, hair);
            }
        }
        l.Draw(shape.Silhouette(e, kInk), 0, 0, c, c);
        l.Draw(shape, 0, 0, c, c);
    } else if (style == "hat1" || style == "hatRed") {
        const Rgba hat = style == "hat1" ? Rgba{60, 110, 190, 255} : Rgba{214, 50, 50, 255};
        PixelCanvas shape(l.Width(), l.Height());
        if (style == "hat1") {  // a cap with a peak
            shape.FillEllipse(hx, hy - hr * 0.55f, hr * 1.05f, hr * 0.6f, hat);
            shape.FillEllipse(hx + hr * 0.6f, hy - hr * 0.3f, hr * 0.7f, hr * 0.2f, hat.Scaled(0.8f));
        } else {  // a beanie with a bobble
            shape.FillEllipse(hx, hy - hr * 0.5f, hr * 1.1f, hr * 0.75f, hat);
            shape.FillRoundedRect(hx - hr * 1.15f, hy - hr * 0.5f, hr * 2.3f, hr * 0.35f, hr * 0.15f, hat.Scaled(0.8f));
            shape.FillCircle(hx, hy - hr * 1.3f, hr * 0.25f, kWhite);
        }
        l.Draw(shape.Silhouette(e, kInk), 0, 0, c, c);
        l.Draw(shape, 0, 0, c, c);
    } else if (!LayeredPortraitLayer(l, style, c)) {
        // Reached when neither function knows the name. The condition above does the drawing as
        // well as the test, so a layered part is already painted when it holds.
        throw std::runtime_error("no portrait layer is called '" + style + "'");
    }
}

// ---- Small pieces ----------------------------------------------------------------------------

void IslandIcon(PixelCanvas& l, float c, Rgba grass) {
    // Sea, sand and grass as shrinking discs, each leaving a ring of the one before. `grass`
    // colours the land and, darkened, the two trees; sea and sand stay fixed.
    l.FillCircle(c * 0.5f, c * 0.5f, c * 0.46f, {64, 178, 206, 255});
    l.FillEllipse(c * 0.5f, c * 0.52f, c * 0.38f, c * 0.32f, {238, 218, 160, 255});
    l.FillEllipse(c * 0.5f, c * 0.5f, c * 0.3f, c * 0.25f, grass);
    l.FillCircle(c * 0.42f, c * 0.44f, c * 0.08f, grass.Scaled(0.75f));
    l.FillCircle(c * 0.6f, c * 0.52f, c * 0.06f, grass.Scaled(0.75f));
}

void Cloud(PixelCanvas& l, float c) {
    const Point puffs[] = {{0.3f, 0.58f}, {0.5f, 0.46f}, {0.7f, 0.56f}, {0.42f, 0.64f}, {0.6f, 0.66f}};
    // Pairs with `puffs` by index; both hold five entries, the number the loop runs to.
    const float radii[] = {0.2f, 0.26f, 0.2f, 0.18f, 0.18f};
    for (int i = 0; i < 5; ++i)
        l.ShadeCircle(c * puffs[i].x, c * puffs[i].y, c * radii[i], [&](float, float py) {
            // The shade depends on the height in the frame and not within a puff, so overlapping
            // puffs match in colour and no circle shows. It is white down to 0.4 and fully tinted
            // from 0.8.
            return kWhite.Mixed({222, 232, 244, 255}, Clamp01((py / c - 0.4f) * 2.5f));
        });
}

// A puff of the cover: five shapes of overlapping round puffs, white on top, blue-grey below.
void CloudPuff(PixelCanvas& l, float c, int shape) {
    struct Puff {
        float x, y, r;
    };
    // Built once, on the first call. Each inner list is one outline and may hold any number of
    // puffs.
    static const std::vector<std::vector<Puff>> shapes = {
        {{0.26f, 0.6f, 0.18f}, {0.46f, 0.46f, 0.26f}, {0.7f, 0.56f, 0.2f}, {0.4f, 0.66f, 0.18f}, {0.6f, 0.68f, 0.17f}},
        {{0.22f, 0.62f, 0.16f}, {0.38f, 0.5f, 0.22f}, {0.6f, 0.44f, 0.24f}, {0.8f, 0.6f, 0.15f}, {0.52f, 0.68f, 0.2f}},
        {{0.3f, 0.56f, 0.22f}, {0.56f, 0.52f, 0.24f}, {0.44f, 0.7f, 0.18f}, {0.72f, 0.66f, 0.16f}},
    };
    // The remainder wraps the index round the list, so with three outlines shape 3 is the same as
    // shape 0 and no number falls outside.
    for (const Puff& p : shapes[static_cast<std::size_t>(shape) % shapes.size()])
        l.ShadeCircle(c * p.x, c * p.y, c * p.r, [&](float, float py) {
            return kWhite.Mixed({214, 226, 242, 255}, Clamp01((py / c - 0.4f) * 2.5f));
        });
}

// Slime over a ground cell: a violet goo with darker swirls and a few bubbles. The noise repeats
// with the tile, so neighbouring cells run into each other without a seam.
void Slime(PixelCanvas& l, float c) {
    // The painter for the `draw` kind "slime"; the prop style of that name is painted by
    // SlimeTile.
    const int size = static_cast<int>(c);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = static_cast<float>(x) / c, v = static_cast<float>(y) / c;
            // Three lattice steps to a tile for the swirls. The shine below uses another base and
            // seed, so the highlights do not simply trace the swirls.
            const float n = Fractal(u, v, 3, 41);
            const Rgba goo = Rgba{118, 76, 148, 255}.Mixed({70, 40, 96, 255}, Smooth(0.45f, 0.75f, n));
            const float shine = Smooth(0.78f, 0.9f, Fractal(u, v, 2, 77));
            // Written over the pixel rather than blended, with the whole slightly see-through so
            // the ground still shows.
            Put(l, x, y, goo.Mixed({196, 150, 226, 255}, shine * 0.7f).Faded(0.9f));
        }
    // Each bubble lies fully inside the tile, so none is cut off at a joint.
    const Point bubbles[] = {{0.24f, 0.3f}, {0.7f, 0.22f}, {0.56f, 0.7f}, {0.18f, 0.76f}};
    const float radii[] = {0.07f, 0.05f, 0.08f, 0.04f};
    for (int i = 0; i < 4; ++i) {
        l.FillCircle(c * bubbles[i].x, c * bubbles[i].y, c * radii[i], {150, 104, 186, 235});
        l.FillCircle(c * (bubbles[i].x - radii[i] * 0.35f), c * (bubbles[i].y - radii[i] * 0.35f), c * radii[i] * 0.35f,
                     {236, 214, 250, 235});
    }
}

void Logo(PixelCanvas& l, float c) {
    const Rgba stones[] = {{150, 156, 168, 255}, {186, 176, 160, 255}, {128, 146, 150, 255}};
    const float e = std::max(2.0f, c * 0.025f);
    // Height and size of the three stones from the bottom up. Each reaches over the one beneath,
    // and painting from the bottom puts the upper stone in front.
    const float ys[] = {0.72f, 0.52f, 0.36f}, rs[] = {0.3f, 0.22f, 0.15f};
    for (int i = 0; i < 3; ++i) {
        l.FillEllipse(c * 0.5f, c * ys[i], c * rs[i] + e, c * rs[i] * 0.6f + e, kInk);
        l.FillEllipse(c * 0.5f, c * ys[i], c * rs[i], c * rs[i] * 0.6f, stones[i]);
        l.FillEllipse(c * (0.5f - rs[i] * 0.3f), c * (ys[i] - rs[i] * 0.2f), c * rs[i] * 0.35f, c * rs[i] * 0.15f,
                      kWhite.Faded(0.5f));
    }
    l.FillEllipse(c * 0.6f, c * 0.2f, c * 0.1f + e, c * 0.05f + e, kInk);
    l.FillEllipse(c * 0.6f, c * 0.2f, c * 0.1f, c * 0.05f, {96, 180, 70, 255});
}

void StickRing(PixelCanvas& l, float c) {
    l.FillCircle(c / 2, c / 2, c * 0.48f, {20, 30, 40, 70});
    l.StrokeCircle(c / 2, c / 2, c * 0.48f, c * 0.04f, {255, 255, 255, 200});
    l.StrokeCircle(c / 2, c / 2, c * 0.42f, c * 0.012f, {255, 255, 255, 110});
    for (int i = 0; i < 4; ++i) {  // arrows at the four sides
        // Angles 0, 90, 180 and 270 degrees: right, down, left and up, since y points down.
        const float a = kPi / 2 * i, r = c * 0.36f, s = c * 0.05f;
        const float x = c / 2 + std::cos(a) * r, y = c / 2 + std::sin(a) * r;
        // One corner points outwards along `a`. The other two are turned 108 degrees from it to
        // either side, which gives a short, broad arrowhead.
        l.FillPolygon({{x + std::cos(a) * s, y + std::sin(a) * s},
                       {x + std::cos(a + kPi * 0.6f) * s, y + std::sin(a + kPi * 0.6f) * s},
                       {x + std::cos(a - kPi * 0.6f) * s, y + std::sin(a - kPi * 0.6f) * s}},
                      {255, 255, 255, 170});
    }
}

void StickKnob(PixelCanvas& l, float c) {
    // A shadow slightly larger than the knob and moved down, so it shows mostly below.
    l.FillCircle(c / 2, c / 2 + c * 0.03f, c * 0.44f, {0, 0, 0, 70});
    l.ShadeCircle(c / 2, c / 2, c * 0.42f, [&](float px, float py) {
        // From light at the top to grey at the bottom, a little darker towards the right.
        const float t = Clamp01(((py - c * 0.1f) / (c * 0.8f)) + (px - c / 2) / c * 0.2f);
        return Rgba{255, 255, 255, 240}.Mixed({196, 206, 220, 240}, t);
    });
    l.StrokeCircle(c / 2, c / 2, c * 0.42f, c * 0.03f, {120, 130, 146, 230});
}

}  // namespace

// The names DrawGround accepts as a style. The list has to match TerrainOf, which throws for
// anything else. The reference stays valid for the whole run, as the list is a static built on the
// first call.
const std::vector<std::string>& GroundTerrains() {
    static const std::vector<std::string> terrains{"Deep",      "Shallow", "Sand", "Grass",
                                                   "GrassDark", "Path",    "Wall", "Floor"};
    return terrains;
}

// ---- The island's people ----------------------------------------------------------------------

// A character standing or walking, seen from the side (facing right; the scene mirrors it for
// left): the emoji's face over a body in its shirt colour, legs swinging in the walk and a bob on
// the passing frames, a shadow under its feet.
void Person(PixelCanvas& l, ArtFonts& fonts, float c, char32_t face, Rgba shirt, int walk) {
    const float e = std::max(2.0f, c * 0.02f);
    // The same four steps as the fox: up on 0 and 2, legs apart on 1 and 3, and -1 for standing
    // still.
    const float bob = walk < 0 ? 0.0f : (walk % 2 == 0 ? -c * 0.025f : 0.0f);
    const float swing = walk < 0 ? 0.0f : (walk == 1 ? 1.0f : walk == 3 ? -1.0f : 0.0f);
    Shadow(l, c * 0.5f, c * 0.92f, c * 0.22f - std::fabs(bob) * 0.5f, c * 0.05f);
    PixelCanvas body(l.Width(), l.Height());
    const Rgba trousers{70, 74, 110, 255}, shoe{60, 40, 30, 255};
    for (int i = 0; i < 2; ++i) {
        const float dir = i == 0 ? 1.0f : -1.0f;
        // The legs stand at 0.44 and 0.56 of the frame and move up to 0.05 apart or together in a
        // stride.
        const float lx = c * (0.44f + 0.12f * i) + swing * dir * c * 0.05f;
        body.FillRoundedRect(lx - c * 0.045f - e, c * 0.7f + bob * 0.3f - e, c * 0.09f + 2 * e, c * 0.2f + 2 * e,
                             c * 0.04f, kInk);
        body.FillRoundedRect(lx - c * 0.045f, c * 0.7f + bob * 0.3f, c * 0.09f, c * 0.16f, c * 0.04f, trousers);
        // The shoe starts at the same left edge as the leg but is wider, so its toe points to the
        // right. It overlaps the trousers slightly to leave no gap.
        body.FillRoundedRect(lx - c * 0.045f, c * 0.85f + bob * 0.3f, c * 0.11f, c * 0.05f, c * 0.02f, shoe);
    }
    // The torso and an arm swinging against the legs.
    body.FillRoundedRect(c * 0.34f - e, c * 0.46f + bob - e, c * 0.32f + 2 * e, c * 0.3f + 2 * e, c * 0.1f, kInk);
    body.FillRoundedRect(c * 0.34f, c * 0.46f + bob, c * 0.32f, c * 0.3f, c * 0.1f, shirt);
    body.FillRoundedRect(c * 0.4f, c * 0.5f + bob, c * 0.2f, c * 0.05f, c * 0.02f, shirt.Scaled(1.15f));
    // Minus the swing, so the arm moves against the first leg.
    const float ax = c * 0.5f - swing * c * 0.06f;
    body.FillRoundedRect(ax - c * 0.04f - e, c * 0.5f + bob - e, c * 0.08f + 2 * e, c * 0.22f + 2 * e, c * 0.04f, kInk);
    body.FillRoundedRect(ax - c * 0.04f, c * 0.5f + bob, c * 0.08f, c * 0.22f, c * 0.04f, shirt.Scaled(0.85f));
    // The body goes down before the face, whose box ends at 0.52 of the frame and overlaps the
    // torso that starts at 0.46.
    l.Draw(body, 0, 0, c, c);
    const float hs = c * 0.44f;
    Glyph(l, fonts, face, c * 0.5f - hs / 2, c * 0.08f + bob, hs, hs, e);
}

// Lists the twenty frame names of one fox: four facings, each with a standing pose and four steps,
// such as "Gardener_Left_Walk2". DrawWorldSprite splits the names at the first two underscores, so
// `library` must not contain one.
std::vector<std::string> FoxFrames(const std::string& library) {
    std::vector<std::string> out;
    for (const char* facing : {"Down", "Up", "Left", "Right"}) {
        out.push_back(library + "_" + facing + "_Idle");
        for (int i = 0; i < 4; ++i) out.push_back(library + "_" + facing + "_Walk" + std::to_string(i));
    }
    return out;
}

// Tells whether DrawWorldSprite has a branch for `draw`. The list and that chain of branches must
// be kept in step: a name missing here is reported as unknown, and one missing there throws. The
// entries are compared with a std::string, so by content and not by address.
bool IsWorldArtKind(const std::string& draw) {
    static const char* kinds[] = {"ground", "building",  "prop",      "fox",       "portrait", "islandIcon", "cloud",
                                  "logo",   "stickRing", "stickKnob", "cloudPuff", "slime",    "person"};
    return std::find(std::begin(kinds), std::end(kinds), draw) != std::end(kinds);
}

void DrawWorldSprite(PixelCanvas& target, const SpritePlan& s, PixelBox box, ArtFonts& fonts) {
    // A layer of its own lets painters count from (0, 0) and keeps them from touching neighbouring
    // sprites. If a name turns out to be unknown, the exception leaves before the target has been
    // changed.
    PixelCanvas layer(box.w, box.h);
    const float w = static_cast<float>(box.w), h = static_cast<float>(box.h);
    // The square painters work in the shorter side, so the frames for foxes, people, portraits and
    // icons are meant to be square.
    const float c = std::min(w, h);
    const std::string& d = s.draw;
    const std::string& st = s.style;
    const Frame frame{w, h, std::max(2.0f, c * 0.014f)};
    if (d == "ground") {
        // For ground, `count` carries the corner mask, 0 to 15.
        DrawGround(layer, st, s.count);
    } else if (d == "building") {
        if (st == "cafe")
            Cafe(layer, fonts, frame);
        else if (st == "cafeDecal1")
            CafeDecal1(layer, frame);
        else if (st == "cafeDecal2")
            CafeDecal2(layer, frame);
        else if (st == "kitchen")
            Kitchen(layer, fonts, frame);
        else if (st == "kitchenDecal1")
            KitchenDecal1(layer, frame);
        else if (st == "kitchenDecal2")
            KitchenDecal2(layer, frame);
        else if (st == "pad")
            Pad(layer, fonts, frame);
        else if (st == "crane")
            Crane(layer, frame);
        else if (st == "shed")
            Shed(layer, fonts, frame);
        else if (st == "store")
            EmojiBuilding(layer, fonts, frame, U'\U0001F3EA');  // 🏪
        else if (st == "house")
            EmojiBuilding(layer, fonts, frame, U'\U0001F3E0');  // 🏠
        else if (st == "library")
            Library(layer, fonts, frame);
        else if (st == "counter")
            Counter(layer, fonts, frame);
        else if (st == "dock")
            Dock(layer, frame);
        else
            throw std::runtime_error("no building is called '" + st + "'");
    } else if (d == "prop") {
        // Bare emoji props come last in this chain: they need an empty style and at least one
        // emoji. A style that is not known throws even when an emoji is given.
        if (st == "bush")
            Bush(layer, w, h, 5);
        else if (st == "roseBush")
            RoseBush(layer, fonts, w, h);
        else if (st == "table")
            Table(layer, fonts, w, h);
        else if (st == "debris")
            Debris(layer, fonts, w, h);
        else if (st == "planks")
            Planks(layer, w, h);
        else if (st == "bridgePlank")
            BridgePlank(layer, w, h);
        else if (st == "slime")
            SlimeTile(layer, w, h);
        else if (st == "shrine" || st == "shrineSlimed")
            Shrine(layer, fonts, w, h, st == "shrineSlimed");
        else if (st == "zoneShade")
            ZoneShade(layer, w, h);
        else if (st.empty() && !s.picture.emoji.empty())
            EmojiProp(layer, fonts, w, h, s.picture);
        else
            throw std::runtime_error("no prop is called '" + st + "'");
    } else if (d == "fox") {
        // "<Library>_<Facing>_<Pose>".
        const auto first = st.find('_'), second = st.find('_', first + 1);
        // With no underscore at all, `first` is npos and first + 1 wraps to 0, so the second
        // search fails as well and the test catches both cases.
        if (first == std::string::npos || second == std::string::npos)
            throw std::runtime_error("a fox frame is <Library>_<Facing>_<Pose>, not '" + st + "'");
        // "Gardener_Left_Walk2" gives library "Gardener", facing "Left" and pose "Walk2", which
        // ends as step 2.
        const std::string library = st.substr(0, first), facingName = st.substr(first + 1, second - first - 1);
        const std::string pose = st.substr(second + 1);
        Facing facing = Facing::Down;
        if (facingName == "Up")
            facing = Facing::Up;
        else if (facingName == "Left")
            facing = Facing::Left;
        else if (facingName == "Right")
            facing = Facing::Right;
        else if (facingName != "Down")
            throw std::runtime_error("no fox facing is called '" + facingName + "'");
        // -1 stands for "Idle". std::stoi throws on its own if no digits follow "Walk".
        int walk = -1;
        if (pose.rfind("Walk", 0) == 0)
            walk = std::stoi(pose.substr(4));
        else if (pose != "Idle")
            throw std::runtime_error("no fox pose is called '" + pose + "'");
        Fox(layer, fonts, c, library, facing == Facing::Left ? Facing::Right : facing, walk);
        // The mirroring takes in the whole layer, shadow and hat included, so Left is an exact
        // reflection of Right.
        if (facing == Facing::Left) layer = Mirrored(layer);
    } else if (d == "person") {
        // Style "Idle" or "Walk0".."Walk3"; the face is the emoji, the shirt the tint.
        if (s.picture.emoji.empty()) throw std::runtime_error("a person needs its face's emoji");
        int walk = -1;
        if (st.rfind("Walk", 0) == 0)
            walk = std::stoi(st.substr(4));
        else if (st != "Idle")
            throw std::runtime_error("no person pose is called '" + st + "'");
        // Without a tint the shirt falls back to orange. Nothing is mirrored here: a person is
        // delivered facing right.
        Person(layer, fonts, c, s.picture.emoji.front(), s.picture.tint.value_or(Rgba{217, 130, 63, 255}), walk);
    } else if (d == "portrait") {
        PortraitLayer(layer, st, c);
    } else if (d == "islandIcon") {
        // The fallback is the same green as the base colour of the Grass terrain.
        IslandIcon(layer, c, s.picture.tint.value_or(Rgba{118, 190, 74, 255}));
    } else if (d == "cloud") {
        Cloud(layer, c);
    } else if (d == "cloudPuff") {
        // The style is the number of the outline as text; an empty style means the first. Text
        // that does not begin with a number makes std::stoi throw.
        CloudPuff(layer, c, st.empty() ? 0 : std::stoi(st));
    } else if (d == "slime") {
        Slime(layer, c);
    } else if (d == "logo") {
        Logo(layer, c);
    } else if (d == "stickRing") {
        StickRing(layer, c);
    } else if (d == "stickKnob") {
        StickKnob(layer, c);
    } else {
        throw std::runtime_error("no world art is called '" + d + "'");
    }
    // The one place where the target is written.
    target.Draw(layer, static_cast<float>(box.x), static_cast<float>(box.y), w, h);
}

}  // namespace ArtGen
