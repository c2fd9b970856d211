/*
 * Composes an item sprite back to front on a transparent layer of its box's size, then draws that
 * layer onto the target in one go. Plate or glow comes first, then the main glyph, the optional
 * accent glyph and the badge, so later parts cover earlier ones. Sizes are fractions of `c`, the
 * shorter side of the box, which keeps the proportions the same at any sprite size. Glyphs go
 * through DrawSticker, which adds the edge and the shadow.
 */
#include "ItemPainter.h"

#include <algorithm>
#include <cmath>

namespace ArtGen {

namespace {

const Rgba kWhite{255, 255, 255, 255};
const Rgba kShadow{40, 24, 10, 120};

// The plate colour of a producer level: wood, bronze, silver, gold, amethyst.
Rgba PlateColour(int level) {
    static const Rgba plates[] = {
        {176, 122, 74, 255}, {205, 127, 50, 255}, {168, 182, 196, 255}, {240, 190, 60, 255}, {156, 106, 222, 255}};
    // Levels past the last plate keep it: level 7 is drawn like level 4.
    return plates[std::clamp(level, 0, 4)];
}

// Stacks a shadow, a dark full-size rim, the shaded face and a gloss. With c = 100 the plate is 90
// wide with corner radius 20 and the face inside it 83 wide with radius 16.5; taking the rim off
// the radius too keeps the rim equally wide around the corners.
void DrawPlate(PixelCanvas& layer, float c, int level) {
    const Rgba base = PlateColour(level);
    const float inset = c * 0.05f, size = c - 2 * inset, radius = c * 0.2f, rim = c * 0.035f;
    layer.FillRoundedRect(inset, inset + c * 0.025f, size, size, radius, kShadow.Faded(0.8f));
    layer.FillRoundedRect(inset, inset, size, size, radius, base.Scaled(0.62f));
    const Rgba top = base.Mixed(kWhite, 0.3f), bottom = base.Scaled(0.85f);
    const float innerTop = inset + rim, innerSize = size - 2 * rim;
    layer.ShadeRoundedRect(inset + rim, innerTop, innerSize, innerSize, radius - rim,
                           [&](float, float py) { return top.Mixed(bottom, (py - innerTop) / innerSize); });
    // A gloss over the upper half and a light line along the top edge.
    layer.FillRoundedRect(inset + rim * 2, innerTop + rim * 0.6f, innerSize - rim * 2, innerSize * 0.42f,
                          radius - rim * 2, kWhite.Faded(0.16f));
}

void DrawGlow(PixelCanvas& layer, float c) {
    const Rgba glow{255, 214, 102, 255};
    const float cx = c / 2, cy = c / 2, r = c * 0.48f;
    layer.ShadeCircle(cx, cy, r, [&](float px, float py) {
        // Distance from the centre, 0 there and 1 at the rim. The max below keeps pow from a
        // negative base when a sample lies just past the rim. Opacity falls from 0.85 at the
        // centre to about 0.37 halfway out.
        const float d = std::sqrt((px - cx) * (px - cx) + (py - cy) * (py - cy)) / r;
        return glow.Faded(0.85f * std::pow(std::max(0.0f, 1 - d), 1.2f));
    });
    // Rays.
    for (int i = 0; i < 12; ++i) {
        // Twelve rays 30 degrees apart, each 0.18 radians (about 10 degrees) wide, so they overlap
        // at the centre alone.
        const float a = static_cast<float>(M_PI) * i / 6, spread = 0.09f;
        layer.FillPolygon({{cx, cy},
                           {cx + r * std::cos(a - spread), cy + r * std::sin(a - spread)},
                           {cx + r * std::cos(a + spread), cy + r * std::sin(a + spread)}},
                          glow.Mixed(kWhite, 0.4f).Faded(0.22f));
    }
}

}  // namespace

void DrawSticker(PixelCanvas& layer, const PixelCanvas& glyph, float x, float y, float w, float h, float edge,
                 const std::optional<Rgba>& tint) {
    if (glyph.Width() == 0 || glyph.Height() == 0) return;
    // The smaller ratio wins so that both sides fit: a 100x50 glyph in a 60x60 box scales by 0.6
    // to 60x30 and moves down 15 to be centred.
    const float scale = std::min(w / glyph.Width(), h / glyph.Height());
    const float dw = glyph.Width() * scale, dh = glyph.Height() * scale;
    const float dx = x + (w - dw) / 2, dy = y + (h - dh) / 2;
    // As large as the layer rather than the glyph, so the edge and blur have room to grow past the
    // glyph, and the three draws at the end need no scaling.
    PixelCanvas shape(layer.Width(), layer.Height());
    if (tint) {
        // Tint works in place, and `glyph` belongs to the caller, so a copy is recoloured.
        PixelCanvas tinted = glyph;
        tinted.Tint(*tint, 0.75f);
        shape.Draw(tinted, dx, dy, dw, dh);
    } else {
        shape.Draw(glyph, dx, dy, dw, dh);
    }
    const float full = static_cast<float>(layer.Width());
    const PixelCanvas outline = shape.Silhouette(edge, kWhite);
    // Cast by the outline, not the bare glyph, or the white edge would cover most of it. It must
    // go down first, then the outline, then the glyph.
    const PixelCanvas shadow = outline.Shadow(std::max(1, static_cast<int>(edge)), kShadow);
    layer.Draw(shadow, 0, edge * 0.9f, full, static_cast<float>(layer.Height()));
    layer.Draw(outline, 0, 0, full, static_cast<float>(layer.Height()));
    layer.Draw(shape, 0, 0, full, static_cast<float>(layer.Height()));
}

void DrawBadge(PixelCanvas& layer, ArtFonts& fonts, const std::string& text, float cx, float cy, float radius,
               Rgba fill) {
    layer.FillCircle(cx, cy + radius * 0.12f, radius, kShadow);
    layer.FillCircle(cx, cy, radius, kWhite);
    layer.FillCircle(cx, cy, radius * 0.84f, fill);
    const PixelCanvas label = fonts.Text(static_cast<int>(std::lround(radius * 1.45f))).Render(text, kWhite);
    if (label.Width() == 0) return;
    const float maxW = radius * 1.3f, maxH = radius * 1.1f;
    // The 1.0 keeps a small label from being enlarged. With radius 15 the text is rendered at size
    // 22 and may fill 19.5 by 16.5, so a label 39 wide is halved.
    const float scale = std::min({1.0f, maxW / label.Width(), maxH / label.Height()});
    const float w = label.Width() * scale, h = label.Height() * scale;
    layer.Draw(label, cx - w / 2, cy - h / 2, w, h);
}

void DrawEmojiSprite(PixelCanvas& target, const SpritePlan& sprite, PixelBox box, ArtFonts& fonts) {
    const float c = static_cast<float>(std::min(box.w, box.h));
    PixelCanvas layer(box.w, box.h);
    const EmojiPicture& picture = sprite.picture;
    const PixelCanvas& main = fonts.Glyph(picture.emoji.at(0));
    // Both glyph references are in use together, so this call has to leave the first picture in
    // place. An empty `emoji` list already threw at at(0).
    const PixelCanvas* accent = picture.emoji.size() > 1 ? &fonts.Glyph(picture.emoji[1]) : nullptr;
    // The floor keeps the edge visible on small sprites: c = 50 would give 1.2 and gets 1.5, c =
    // 100 gives 2.4.
    const float edge = std::max(1.5f, c * 0.024f);

    if (sprite.framing == Framing::Producer) {
        DrawPlate(layer, c, sprite.level);
        if (accent) {
            // The tint goes to the main glyph alone; the accent keeps its own colours.
            DrawSticker(layer, main, c * 0.14f, c * 0.12f, c * 0.62f, c * 0.62f, edge, picture.tint);
            DrawSticker(layer, *accent, c * 0.56f, c * 0.54f, c * 0.34f, c * 0.34f, edge);
        } else {
            DrawSticker(layer, main, c * 0.16f, c * 0.16f, c * 0.68f, c * 0.68f, edge, picture.tint);
        }
    } else {
        if (sprite.framing == Framing::Reward) DrawGlow(layer, c);
        if (accent) {
            DrawSticker(layer, main, c * 0.07f, c * 0.06f, c * 0.72f, c * 0.72f, edge, picture.tint);
            DrawSticker(layer, *accent, c * 0.52f, c * 0.52f, c * 0.42f, c * 0.42f, edge);
        } else {
            DrawSticker(layer, main, c * 0.1f, c * 0.09f, c * 0.8f, c * 0.8f, edge, picture.tint);
        }
    }
    // Drawn last to stay readable. It spans 0.05 to 0.35 of c from the left, clear of the accent,
    // which starts past the middle.
    if (!picture.badge.empty())
        DrawBadge(layer, fonts, picture.badge, c * 0.2f, c * 0.8f, c * 0.15f, {40, 53, 147, 255});
    target.Draw(layer, static_cast<float>(box.x), static_cast<float>(box.y), static_cast<float>(box.w),
                static_cast<float>(box.h));
}

}  // namespace ArtGen
