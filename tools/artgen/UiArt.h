#pragma once
// The user interface's own art, drawn in code: the pieces of the reward popups, the flying
// rewards' effects and the heads-up display's buttons. A sprite of the atlas list names its
// kind with `draw` (and may set `tint` and `emoji`):
//
//   glow       a soft round glow in `tint` (behind items and flying rewards)
//   burst      a star of rays around a bright centre (where a flying reward lands)
//   sparkle    a four-pointed glint
//   rays       a wheel of alternating light rays fading outwards (the shine behind a chest)
//   chest      the glyph `emoji` over rays and a warm glow (a chest opening)
//   ribbon     a title banner in `tint` with folded ends (nine-sliced: give `border`)
//   pill       a rounded button in `tint`, lit from above (nine-sliced: give `border`)
//   panel      a rounded cream panel with a wooden rim (nine-sliced: give `border`)
//   badge      a red disc with a white rim (a count)
//   newBadge   a small gold pill reading "NEW"
//   switchOn   an option switch: a green (`tint`) track with its knob at the right
//   switchOff  the same switch off: a grey track with its knob at the left
//   spinner    one frame of the loading icon's turn: a ring of dots, the brightest at step
//              `count` of sixteen (clockwise from the top), a fading trail behind it
//   poster     a news picture: a sky in `tint` over a meadow, the sun in a corner and the glyphs
//              of `emoji` side by side in the middle (any `size`)
//   finderArrow a round button in `tint` with a white rim and its point on the left, a cream
//              disc in the middle for an icon (the finder arrows turn it towards their target)
//   readyBadge a green disc with a white rim and a white tick (a task ready to complete)
#include <string>

#include "ArtFonts.h"
#include "AtlasPlan.h"
#include "PixelCanvas.h"

namespace ArtGen {

// Whether `draw` names a kind above.
bool IsUiArtKind(const std::string& draw);
// Draws the sprite into `target` at `box`.
void DrawUiSprite(PixelCanvas& target, const SpritePlan& sprite, PixelBox box, ArtFonts& fonts);

}  // namespace ArtGen
