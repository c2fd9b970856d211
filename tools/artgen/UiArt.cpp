/*
 * Paints interface pictures in code: glows and rays, buttons and panels, badges, switches, a
 * loading ring, posters and stamps. DrawUiSprite gives the painter named by the plan's `draw` a
 * fresh layer of the box's size, and copies the finished layer onto the target at the box's
 * position. Painters therefore work in layer coordinates from (0, 0) and build the picture from
 * back to front, so the order of their calls decides what covers what. Most sizes are fractions of
 * the box, while some shadows, lips and insets are fixed pixel counts. IsUiArtKind answers for the
 * same names that DrawUiSprite dispatches on.
 */
#include "UiArt.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "ItemPainter.h"

namespace ArtGen {

namespace {

constexpr float kPi = 3.14159265f;
const Rgba kWhite{255, 255, 255, 255};

// The tint is optional in a plan; the caller passes the colour to use when none is given.
Rgba Tinted(const SpritePlan& s, Rgba fallback) { return s.picture.tint.value_or(fallback); }

float Distance(float x, float y, float cx, float cy) { return std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)); }

// Alpha is `strength` at the centre and falls along a curve to nothing at `radius`. Halfway out,
// 0.5 to the power 1.8 leaves about 0.29 of the strength, so the light gathers in the middle.
void Glow(PixelCanvas& layer, Rgba colour, float cx, float cy, float radius, float strength) {
    layer.ShadeCircle(cx, cy, radius, [&](float px, float py) {
        const float d = Distance(px, py, cx, cy) / radius;
        // A rim pixel can have samples inside the circle while its centre, where the shade is
        // taken, lies just outside. Then 1 - d is negative, and pow of a negative base with a
        // fractional exponent is NaN, so it is held at 0 first.
        return colour.Faded(strength * std::pow(std::max(0.0f, 1 - d), 1.8f));
    });
}

// Rays from the centre: `count` wedges of `width` (radians), fading out towards `radius`.
void Rays(PixelCanvas& layer, Rgba colour, float cx, float cy, float radius, int count, float width, float strength) {
    for (int i = 0; i < count; ++i) {
        // The first ray points right and, as y grows downwards, the next ones follow clockwise.
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(count);
        // Odd rays are a fifth shorter. The long and short rays alternate all the way round only
        // when `count` is even; with an odd count the last and the first are both long.
        const float r = radius * (i % 2 == 0 ? 1.0f : 0.8f);
        std::vector<Point> wedge{{cx, cy},
                                 {cx + std::cos(a - width / 2) * r, cy + std::sin(a - width / 2) * r},
                                 {cx + std::cos(a + width / 2) * r, cy + std::sin(a + width / 2) * r}};
        // FillPolygon takes a single colour, so the wedge is first drawn flat on its own canvas
        // and then copied through a shade that fades it. Each ray costs two canvases of the
        // layer's full size.
        PixelCanvas ray(layer.Width(), layer.Height());
        ray.FillPolygon(wedge, colour);
        // Fade along the ray.
        PixelCanvas faded(layer.Width(), layer.Height());
        faded.ShadeRoundedRect(0, 0, static_cast<float>(layer.Width()), static_cast<float>(layer.Height()), 0,
                               [&](float px, float py) {
                                   // The shade receives pixel centres such as 12.5; truncating
                                   // gives back pixel 12, so the flat ray is read one to one.
                                   const Rgba c = ray.At(static_cast<int>(px), static_cast<int>(py));
                                   // Distance is measured against the full `radius`, not this
                                   // ray's own `r`. A short ray therefore still has 0.2 of the
                                   // strength at its tips, where d is 0.8.
                                   const float d = Distance(px, py, cx, cy) / radius;
                                   return c.Faded(strength * std::max(0.0f, 1 - d));
                               });
        layer.Draw(faded, 0, 0, static_cast<float>(layer.Width()), static_cast<float>(layer.Height()));
    }
}

// `c` is the side of a square at the layer's top-left corner, so the rays at 0.5 of it just reach
// the square's edges. The glow softens the place where they meet, and the white core must come
// last to stay white.
void Burst(PixelCanvas& layer, const SpritePlan& s, float c) {
    const Rgba colour = Tinted(s, {255, 244, 214, 255});
    Rays(layer, colour, c / 2, c / 2, c * 0.5f, 10, 0.28f, 1.0f);
    Glow(layer, colour, c / 2, c / 2, c * 0.32f, 1.0f);
    layer.FillCircle(c / 2, c / 2, c * 0.1f, kWhite);
}

void Sparkle(PixelCanvas& layer, const SpritePlan& s, float c) {
    const Rgba colour = Tinted(s, {255, 250, 220, 255});
    Glow(layer, colour, c / 2, c / 2, c * 0.3f, 0.8f);
    // Four long tips alternate with four notches close to the centre. With c = 100 the tips are 48
    // pixels out and the notches 7 pixels off on both axes, which leaves a body just wide enough
    // to hold the white disc of radius 6.
    const float m = c / 2, l = c * 0.48f, t = c * 0.07f;
    layer.FillPolygon({{m, m - l},
                       {m + t, m - t},
                       {m + l, m},
                       {m + t, m + t},
                       {m, m + l},
                       {m - t, m + t},
                       {m - l, m},
                       {m - t, m - t}},
                      colour);
    layer.FillCircle(m, m, c * 0.06f, kWhite);
}

// Serves both as the "rays" picture and as the backdrop that Chest draws its glyph over.
void Shine(PixelCanvas& layer, const SpritePlan& s, float c) {
    const Rgba colour = Tinted(s, {255, 236, 160, 255});
    Rays(layer, colour, c / 2, c / 2, c * 0.5f, 16, 0.2f, 0.85f);
    Glow(layer, colour, c / 2, c / 2, c * 0.36f, 0.7f);
}

// Light falling from above: soft vertical beams, brightest at the top, fading to the foot.
void GodRay(PixelCanvas& layer, const SpritePlan& s, float w, float h) {
    const Rgba colour = Tinted(s, {255, 246, 200, 255});
    // Each beam is its centre and its width, as fractions of the layer's width, then its strength.
    // In a layer 200 wide the first stands at x = 100 and is 44 wide; the narrow last one overlaps
    // its left side.
    const float beams[][3] = {{0.5f, 0.22f, 1.0f}, {0.3f, 0.12f, 0.7f}, {0.7f, 0.14f, 0.75f}, {0.42f, 0.08f, 0.5f}};
    for (const auto& b : beams) {
        const float cx = w * b[0], half = w * b[1] / 2, strength = b[2];
        layer.ShadeRoundedRect(cx - half, 0, half * 2, h, half, [&](float px, float py) {
            // Full on the beam's centre line and 0 at its sides; the min covers edge pixels whose
            // centre lies past the side.
            const float across = 1 - std::min(1.0f, std::abs(px - cx) / half);
            const float down = std::pow(std::max(0.0f, 1 - py / h), 0.8f);
            return colour.Faded(strength * across * down * 0.8f);
        });
    }
}

// A round drop with a highlight (slime, water).
void Drop(PixelCanvas& layer, const SpritePlan& s, float c) {
    const Rgba colour = Tinted(s, {124, 179, 66, 255});
    const float m = c / 2, r = c * 0.3f;
    // The triangle's foot is hidden in the disc: it reaches 0.75 r to each side, where the disc is
    // still about 0.95 r wide. With c = 100 the tip is at y = 8 and the disc, centred at y = 59
    // with radius 30, ends at 89.
    layer.FillPolygon({{m, c * 0.08f}, {m + r * 0.75f, m}, {m - r * 0.75f, m}}, colour);
    layer.FillCircle(m, m + r * 0.3f, r, colour);
    layer.FillCircle(m - r * 0.35f, m, r * 0.22f, Rgba{255, 255, 255, 170});
}

void Chest(PixelCanvas& layer, ArtFonts& fonts, const SpritePlan& s, float c) {
    Shine(layer, s, c);
    // Only the first glyph of `emoji` is used. The empty test has to come first, since front() on
    // an empty sequence is undefined.
    const char32_t glyph = s.picture.emoji.empty() ? U'\U0001F9F0' : s.picture.emoji.front();
    DrawSticker(layer, fonts.Glyph(glyph), c * 0.18f, c * 0.18f, c * 0.64f, c * 0.64f, c * 0.02f);
}

// A news picture: a sky in `tint` over a meadow, the sun's glow in the corner and the glyphs of
// `emoji` standing side by side in the middle (landscape or square, at any size).
void Poster(PixelCanvas& layer, ArtFonts& fonts, const SpritePlan& s, float w, float h) {
    const Rgba sky = Tinted(s, {126, 192, 238, 255});
    const Rgba meadow{120, 186, 104, 255};
    const float horizon = h * 0.68f;
    // The sky is 45% white at the top and reaches the plain tint at the horizon, from where the
    // meadow darkens to 0.8 at the foot.
    layer.ShadeRoundedRect(0, 0, w, h, std::min(w, h) * 0.06f, [&](float, float py) {
        if (py < horizon) return sky.Mixed(kWhite, 0.45f * (1 - py / horizon));
        return meadow.Mixed(meadow.Scaled(0.8f), (py - horizon) / (h - horizon));
    });
    Rays(layer, Rgba{255, 246, 200, 255}, w * 0.86f, h * 0.16f, std::min(w, h) * 0.6f, 14, 0.16f, 0.55f);
    Glow(layer, Rgba{255, 236, 150, 255}, w * 0.86f, h * 0.16f, std::min(w, h) * 0.34f, 0.95f);
    const auto& glyphs = s.picture.emoji;
    // At least 1, so that a plan without glyphs doesn't divide by zero below; the loop then draws
    // none.
    const float count = static_cast<float>(std::max<std::size_t>(1, glyphs.size()));
    // Glyphs share 80% of the width but are never taller than 62% of the height. In a 400 x 200
    // poster three glyphs get 320 / 3, about 107 pixels each, and start at x = 40, while a single
    // one is held to 124.
    const float side = std::min(h * 0.62f, w * 0.8f / count);
    const float left = (w - side * count) / 2;
    for (std::size_t i = 0; i < glyphs.size(); ++i)
        DrawSticker(layer, fonts.Glyph(glyphs[i]), left + side * static_cast<float>(i), h * 0.56f - side / 2, side,
                    side, side * 0.03f);
    // Uses the background's corner radius so that the rim follows its edge, and is at least 2
    // pixels wide so that it shows on small posters.
    layer.StrokeRoundedRect(0, 0, w, h, std::min(w, h) * 0.06f, std::max(2.0f, std::min(w, h) * 0.012f),
                            kWhite.Faded(0.8f));
}

void Ribbon(PixelCanvas& layer, const SpritePlan& s, float w, float h) {
    const Rgba colour = Tinted(s, {214, 69, 65, 255});
    // With h = 100 the body runs from y = 10 to 90 and starts 35 pixels in. The ends hang from y =
    // 30 down to the layer's foot at 100, with a notch at x = 28.
    const float fold = h * 0.35f, body = h * 0.8f, top = (h - body) / 2;
    // The folded ends behind, a shade darker.
    layer.FillPolygon({{0, top + h * 0.2f},
                       {fold * 2, top + h * 0.2f},
                       {fold * 2, top + body + h * 0.1f},
                       {0, top + body + h * 0.1f},
                       {fold * 0.8f, top + body * 0.65f}},
                      colour.Scaled(0.6f));
    // The right end mirrors the left one. Both reach 2 * fold inwards, under the body, so they
    // must be drawn before it.
    layer.FillPolygon({{w, top + h * 0.2f},
                       {w - fold * 2, top + h * 0.2f},
                       {w - fold * 2, top + body + h * 0.1f},
                       {w, top + body + h * 0.1f},
                       {w - fold * 0.8f, top + body * 0.65f}},
                      colour.Scaled(0.6f));
    layer.ShadeRoundedRect(fold, top, w - 2 * fold, body, h * 0.12f, [&](float, float py) {
        return colour.Mixed(kWhite, 0.25f).Mixed(colour.Scaled(0.85f), (py - top) / body);
    });
    layer.StrokeRoundedRect(fold, top, w - 2 * fold, body, h * 0.12f, 3, colour.Scaled(0.55f));
    // The inset is 8 pixels on each side, so this highlight has a width only when w is above 0.7 h
    // + 16.
    layer.FillRoundedRect(fold + 8, top + 6, w - 2 * fold - 16, body * 0.22f, 6, kWhite.Faded(0.3f));
}

void Pill(PixelCanvas& layer, const SpritePlan& s, float w, float h) {
    const Rgba colour = Tinted(s, {91, 168, 91, 255});
    const float r = std::min(w, h) * 0.45f;
    // The dark base reaches the foot of the box while the face above it stops 6 pixels short,
    // which leaves a darker lip along the bottom.
    layer.FillRoundedRect(0, 4, w, h - 4, r, colour.Scaled(0.55f));
    layer.ShadeRoundedRect(0, 0, w, h - 6, r, [&](float, float py) {
        return colour.Mixed(kWhite, 0.22f).Mixed(colour.Scaled(0.9f), py / (h - 6));
    });
    layer.FillRoundedRect(r * 0.5f, h * 0.08f, w - r, h * 0.22f, h * 0.1f, kWhite.Faded(0.35f));
}

void Panel(PixelCanvas& layer, const SpritePlan& s, float w, float h) {
    const Rgba rim = Tinted(s, {150, 96, 52, 255});
    const Rgba face{246, 236, 214, 255};
    // Three nested shapes: a dark outline 2 pixels wide, the rim, then the face. With a shorter
    // side of 100 the outer radius is 18, the face is inset by 8 and its radius is 14, so the
    // corners stay roughly parallel.
    const float r = std::min(w, h) * 0.18f, edge = std::min(w, h) * 0.08f;
    layer.FillRoundedRect(0, 0, w, h, r, rim.Scaled(0.7f));
    layer.ShadeRoundedRect(2, 2, w - 4, h - 4, r - 2,
                           [&](float, float py) { return rim.Mixed(kWhite, 0.15f).Mixed(rim, py / h); });
    layer.ShadeRoundedRect(edge, edge, w - 2 * edge, h - 2 * edge, r - edge / 2, [&](float, float py) {
        return face.Mixed(face.Scaled(0.9f), (py - edge) / (h - 2 * edge));
    });
}

// Draws just the disc, in fixed reds: it takes no plan, so neither a tint nor a number reaches it.
// The white rim is what the inner disc leaves free, 0.07 of `c`.
void CountBadge(PixelCanvas& layer, float c) {
    layer.FillCircle(c / 2, c / 2 + c * 0.03f, c * 0.46f, Rgba{120, 20, 20, 160});
    layer.FillCircle(c / 2, c / 2, c * 0.46f, kWhite);
    layer.ShadeCircle(c / 2, c / 2, c * 0.39f, [&](float, float py) {
        return Rgba{239, 83, 80, 255}.Mixed(Rgba{198, 40, 40, 255}, py / c);
    });
}

// A finder arrow: a round button in `tint` with a white rim, its point on the left (the arrow
// turns so that the point faces the target), and a cream disc in the middle for the icon.
void FinderArrow(PixelCanvas& layer, const SpritePlan& s, float c) {
    const Rgba colour = Tinted(s, {255, 138, 61, 255});
    const float m = c / 2, r = c * 0.31f;
    // Draws the whole outline, point and disc, in one flat colour, `grow` pixels larger and moved
    // down by `dy`. The triangle's two right corners lie inside the disc, so the outlines join
    // without a step.
    auto shape = [&](float grow, float dy, Rgba fill) {
        layer.FillPolygon({{c * 0.03f - grow, m + dy},
                           {m - r * 0.2f, m - r * 0.93f - grow + dy},
                           {m - r * 0.2f, m + r * 0.93f + grow + dy}},
                          fill);
        layer.FillCircle(m, m + dy, r + grow, fill);
    };
    // Shadow, rim and body are the same outline drawn three times, each covering most of the one
    // before.
    shape(c * 0.035f, c * 0.025f, Rgba{60, 30, 10, 110});
    shape(c * 0.035f, 0, kWhite);
    shape(0, 0, colour);
    // Shades the disc alone; the point keeps the flat colour.
    layer.ShadeCircle(m, m, r, [&](float, float py) { return colour.Mixed(kWhite, 0.35f).Mixed(colour, py / c); });
    layer.FillCircle(m, m, r * 0.74f, Rgba{255, 248, 232, 255});
}

// The ready badge of a finder arrow: a green disc with a white rim and a white tick.
void ReadyBadge(PixelCanvas& layer, const SpritePlan& s, float c) {
    const Rgba colour = Tinted(s, {76, 175, 80, 255});
    layer.FillCircle(c / 2, c / 2 + c * 0.03f, c * 0.46f, Rgba{20, 60, 20, 150});
    layer.FillCircle(c / 2, c / 2, c * 0.46f, kWhite);
    layer.ShadeCircle(c / 2, c / 2, c * 0.38f,
                      [&](float, float py) { return colour.Mixed(kWhite, 0.25f).Mixed(colour.Scaled(0.8f), py / c); });
    // Both strokes share the point (0.45, 0.67), where their round ends make a smooth elbow.
    layer.DrawLine({c * 0.3f, c * 0.52f}, {c * 0.45f, c * 0.67f}, c * 0.1f, kWhite);
    layer.DrawLine({c * 0.45f, c * 0.67f}, {c * 0.72f, c * 0.36f}, c * 0.1f, kWhite);
}

void NewBadge(PixelCanvas& layer, float w, float h) {
    const Rgba gold{255, 193, 7, 255};
    layer.FillRoundedRect(0, 2, w, h - 2, h / 2, gold.Scaled(0.6f));
    layer.ShadeRoundedRect(0, 0, w, h - 4, h / 2,
                           [&](float, float py) { return gold.Mixed(kWhite, 0.3f).Mixed(gold, py / h); });
    // Whole-number division keeps the font pixels square. With h = 64, 35 / 7 gives scale 5 and
    // letters 35 pixels tall; below 13 pixels of height the scale is held at 1. The width plays no
    // part, so `w` has to leave room for the word.
    const int scale = std::max(1, static_cast<int>(h * 0.55f) / PixelCanvas::GlyphHeight);
    // Centres on the face, which is 4 pixels shorter than the badge.
    const int top = static_cast<int>((h - 4 - PixelCanvas::GlyphHeight * scale) / 2);
    // A dark copy one pixel right and down, drawn first, acts as the letters' shadow.
    layer.DrawText("NEW", static_cast<int>(w / 2) + 1, top + 1, scale, Rgba{120, 70, 0, 255});
    layer.DrawText("NEW", static_cast<int>(w / 2), top, scale, kWhite);
}

// An option switch: a rounded track with a white knob, at the right in `tint` (green) when on, at
// the left in grey when off.
void Switch(PixelCanvas& layer, const SpritePlan& s, float w, float h, bool on) {
    const Rgba track = on ? Tinted(s, {102, 187, 106, 255}) : Rgba{176, 168, 160, 255};
    const float r = h / 2;
    layer.FillRoundedRect(0, 3, w, h - 3, r, track.Scaled(0.6f));
    layer.ShadeRoundedRect(0, 0, w, h - 4, r,
                           [&](float, float py) { return track.Scaled(0.85f).Mixed(track, py / h); });
    // The knob's centre keeps half the height from its end of the track, with a gap of 0.2 r
    // around it. At 100 x 60 it stands at x = 70 when on and 30 when off, with radius 24.
    const float knob = r * 0.8f, x = on ? w - r : r;
    layer.FillCircle(x, r + 2, knob, Rgba{60, 40, 20, 90});
    layer.ShadeCircle(x, r - 1, knob, [&](float, float py) { return kWhite.Mixed(Rgba{226, 222, 214, 255}, py / h); });
}

// One frame of the loading icon's turn: a ring of twelve dots whose brightest dot stands at the
// frame's step (`count`, of sixteen steps a turn, clockwise from the top), the dots behind it
// fading and shrinking along its trail.
void Spinner(PixelCanvas& layer, const SpritePlan& s, float c) {
    const Rgba colour = Tinted(s, {255, 255, 255, 255});
    const float ring = c * 0.34f, dot = c * 0.085f;
    // `count` is the frame's number here, not an amount. Frame 16 gives the same picture as frame
    // 0, so the sequence loops without a jump.
    const float head = static_cast<float>(s.count) / 16.0f;
    constexpr int kDots = 12;
    for (int i = 0; i < kDots; ++i) {
        const float at = static_cast<float>(i) / kDots;
        // How far behind the head the dot is, 0..1 of a turn.
        float behind = head - at;
        // Wraps into 0..1, so dots ahead of the head count as far behind it. On frame 4 the head
        // is at 0.25; the dot at 0.5 gives -0.25, which becomes 0.75, so t is 0.25 and its alpha
        // factor 0.2 + 0.8 * 0.0625 = 0.25.
        behind -= std::floor(behind);
        const float t = 1.0f - behind;
        const float angle = at * 2 * kPi;
        // Sine for x and minus cosine for y put 0 at the top and turn clockwise, as y grows
        // downwards.
        const float x = c / 2 + ring * std::sin(angle), y = c / 2 - ring * std::cos(angle);
        layer.FillCircle(x + 1, y + 2, dot * (0.55f + 0.45f * t), Rgba{40, 30, 20, 60});
        layer.FillCircle(x, y, dot * (0.55f + 0.45f * t), colour.Faded(0.2f + 0.8f * t * t));
    }
}

// A loyalty stamp, as an ink stamp on a card: an inked disc in `tint` with a paler ring inside
// its edge and the glyph of `emoji` pressed in the middle. Style "off" is a stamp not earned
// yet: a faint dashed ring on the card with the glyph greyed and faded.
void Stamp(PixelCanvas& layer, ArtFonts& fonts, const SpritePlan& s, float c) {
    const float m = c / 2, r = c * 0.44f;
    const char32_t glyph = s.picture.emoji.empty() ? U'\U0001F43E' : s.picture.emoji.front();
    if (s.style == "off") {
        const Rgba faint{150, 132, 110, 150};
        constexpr int kDashes = 16;
        // The dashes are small round dots. With c = 100 their centres are about 17 pixels apart
        // and each is 5.6 wide, so clear gaps remain.
        for (int i = 0; i < kDashes; i += 1) {
            const float a = 2 * kPi * static_cast<float>(i) / kDashes;
            layer.FillCircle(m + r * std::cos(a), m + r * std::sin(a), c * 0.028f, faint);
        }
        layer.FillCircle(m, m, r * 0.86f, Rgba{236, 226, 206, 120});
        DrawSticker(layer, fonts.Glyph(glyph), m - r * 0.55f, m - r * 0.55f, r * 1.1f, r * 1.1f, 0,
                    Rgba{170, 156, 138, 110});
        // An unearned stamp ends here, so its tint has no effect.
        return;
    }
    const Rgba ink = Tinted(s, {200, 64, 58, 255});
    layer.FillCircle(m + 2, m + 3, r, Rgba{60, 30, 20, 70});
    layer.ShadeCircle(m, m, r, [&](float, float py) { return ink.Mixed(ink.Scaled(0.78f), py / c); });
    // With c = 100 the ring covers radii 34 to 37 inside a disc of 44.
    layer.StrokeCircle(m, m, r * 0.84f, c * 0.03f, kWhite.Faded(0.75f));
    DrawSticker(layer, fonts.Glyph(glyph), m - r * 0.6f, m - r * 0.6f, r * 1.2f, r * 1.2f, c * 0.02f);
}

}  // namespace

// Matches the exact spelling, case included; comparing a std::string with each entry compares the
// text, not the pointers. A new kind needs both an entry here and a branch in DrawUiSprite.
bool IsUiArtKind(const std::string& draw) {
    static const char* kinds[] = {"glow",   "burst", "sparkle",     "rays",       "chest",     "ribbon",  "pill",
                                  "panel",  "badge", "newBadge",    "switchOn",   "switchOff", "spinner", "poster",
                                  "godRay", "drop",  "finderArrow", "readyBadge", "stamp"};
    return std::find(std::begin(kinds), std::end(kinds), draw) != std::end(kinds);
}

// An unknown name throws before `target` is touched. Whatever a painter draws beyond its layer is
// cut off at the box's edge and can't spill onto neighbouring sprites.
void DrawUiSprite(PixelCanvas& target, const SpritePlan& s, PixelBox box, ArtFonts& fonts) {
    PixelCanvas layer(box.w, box.h);
    const float w = static_cast<float>(box.w), h = static_cast<float>(box.h);
    // Painters given only `c` use the square at the layer's top-left, whatever the box's longer
    // side; the plain glow is centred in the whole box instead.
    const float c = std::min(w, h);
    const std::string& d = s.draw;
    if (d == "glow")
        Glow(layer, Tinted(s, {255, 226, 130, 255}), w / 2, h / 2, c * 0.5f, 0.9f);
    else if (d == "burst")
        Burst(layer, s, c);
    else if (d == "sparkle")
        Sparkle(layer, s, c);
    else if (d == "rays")
        Shine(layer, s, c);
    else if (d == "chest")
        Chest(layer, fonts, s, c);
    else if (d == "ribbon")
        Ribbon(layer, s, w, h);
    else if (d == "pill")
        Pill(layer, s, w, h);
    else if (d == "panel")
        Panel(layer, s, w, h);
    else if (d == "badge")
        CountBadge(layer, c);
    else if (d == "newBadge")
        NewBadge(layer, w, h);
    else if (d == "poster")
        Poster(layer, fonts, s, w, h);
    else if (d == "switchOn" || d == "switchOff")
        Switch(layer, s, w, h, d == "switchOn");
    else if (d == "spinner")
        Spinner(layer, s, c);
    else if (d == "godRay")
        GodRay(layer, s, w, h);
    else if (d == "drop")
        Drop(layer, s, c);
    else if (d == "finderArrow")
        FinderArrow(layer, s, c);
    else if (d == "readyBadge")
        ReadyBadge(layer, s, c);
    else if (d == "stamp")
        Stamp(layer, fonts, s, c);
    else
        throw std::runtime_error("no interface art is called '" + d + "'");
    // The size passed equals the layer's own, so the picture is placed without being scaled.
    target.Draw(layer, static_cast<float>(box.x), static_cast<float>(box.y), w, h);
}

}  // namespace ArtGen
