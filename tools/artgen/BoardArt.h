#pragma once
// The merge board's own art, drawn in code. A sprite of the atlas list names its kind with
// `draw` (and may set `tint`, `count`, `emoji`):
//
//   woodBoard, stoneBoard  the board's backdrop: a framed plank (or stone slab) floor, sized
//                          to its sprite (cells of the board sit on it)
//   cell                   one board cell, a raised tile in `tint`
//   highlight              the selection frame: a glowing rim, open in the middle
//   required               the backing of an item an order asks for
//   check                  a green tick badge in the cell's lower right corner
//   trap, darkTrap         a rope net over the item / dark thorny vines that shade it
//   box                    a closed cardboard box that hides the item
//   bubble                 a translucent soap bubble around the item
//   star                   the max-level star badge in the upper right corner
//   energy                 `count` lightning marks on a pill in the upper left corner
//   locked, unlocking      the padlock glyph `emoji` over a dimmed / lightly dimmed item
//   bar, barFill           a hit-point bar's track and its fill (in `tint`)
//
// Overlays are whole cells, drawn to sit exactly over the item's own sprite.
#include <string>

#include "ArtFonts.h"
#include "AtlasPlan.h"
#include "PixelCanvas.h"

namespace ArtGen {

// Whether `draw` names a kind above.
bool IsBoardArtKind(const std::string& draw);
// Draws the board sprite into `target` at `box`.
void DrawBoardSprite(PixelCanvas& target, const SpritePlan& sprite, PixelBox box, ArtFonts& fonts);

}  // namespace ArtGen
