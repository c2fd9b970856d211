#pragma once
// Items and icons from the emoji font. An item is drawn as a sticker: the glyph scaled to fit
// with a thin white edge and a soft shadow, so it reads on any board colour at small sizes.
// Producers stand on a plate whose metal rises with the level (wood, bronze, silver, gold,
// amethyst) and boxes in a warm glow; a second glyph sits small in front of the first's lower
// right; a badge is a numbered disc at the lower left.
#include "ArtFonts.h"
#include "AtlasPlan.h"
#include "PixelCanvas.h"

namespace ArtGen {

// Draws the item or icon sprite into `target` at `box`.
void DrawEmojiSprite(PixelCanvas& target, const SpritePlan& sprite, PixelBox box, ArtFonts& fonts);

// The glyph fitted (aspect kept) and centred in the box (x, y, w, h) of `layer`, as a sticker:
// white edge of `edge` pixels and a shadow below it. `tint` recolours the glyph first.
void DrawSticker(PixelCanvas& layer, const PixelCanvas& glyph, float x, float y, float w, float h, float edge,
                 const std::optional<Rgba>& tint = std::nullopt);

// A round badge centred on (cx, cy) holding a short text.
void DrawBadge(PixelCanvas& layer, ArtFonts& fonts, const std::string& text, float cx, float cy, float radius,
               Rgba fill);

}  // namespace ArtGen
