#pragma once
// The island world's art, painted in code (with glyphs of the emoji font where a picture helps).
// A sprite of the atlas list names its kind with `draw` and a `style`:
//
//   ground      a tile of the island's ground: `style` the terrain (Deep, Shallow, Sand, Grass,
//               GrassDark, Path), `count` the corner mask (1 upper left, 2 upper right, 4 lower
//               right, 8 lower left: the corners the terrain covers). The terrain's edge runs
//               between its corners and the others with a little noise that matches across
//               tiles; sand has foam and wet sand towards the water, grass a ledge over the sand.
//               An atlas's `terrains` list draws every mask of each terrain ("Sand_1".."Sand_15").
//   building    a building or a building's overlay: `style` one of cafe, cafeDecal1, cafeDecal2,
//               kitchen, kitchenDecal1, kitchenDecal2, pad, crane, shed, store, library, counter,
//               dock, house; decals are drawn over the building's picture (same frame).
//   prop        a prop standing on the ground (a soft shadow below): `style` bush, roseBush,
//               table, debris, planks, crate, or `emoji` for a sticker from the font.
//   person      an island character from the side: `style` Idle or Walk0..Walk3, its face the
//               `emoji`, its shirt the `tint`.
//   fox         the avatar: `style` "<Library>_<Facing>_<Pose>" (Default or Gardener; Down, Up,
//               Left, Right; Idle, Walk0..Walk3). An atlas's `fox` list draws every frame of
//               each library.
//   portrait    a layer of the avatar's portrait: `style` body1, body2, top1, top2, eyes1,
//               eyes2, hair1, hair2, hair3, hat1, hatRed, head; all share one head frame.
//   islandIcon  a small island seen from above, its grass in `tint`.
//   cloud       a white cloud of round puffs.
//   logo        the game's mark: a stack of pebbles with a leaf.
//   stickRing   the on-screen stick's ring; stickKnob its knob.
#include <string>
#include <vector>

#include "ArtFonts.h"
#include "AtlasPlan.h"
#include "PixelCanvas.h"

namespace ArtGen {

bool IsWorldArtKind(const std::string& draw);
// Draws the sprite into `target` at `box`.
void DrawWorldSprite(PixelCanvas& target, const SpritePlan& sprite, PixelBox box, ArtFonts& fonts);

// The terrains the ground is painted in, bottom first.
const std::vector<std::string>& GroundTerrains();
// Every fox frame name of one library ("Default_Down_Idle", "Default_Down_Walk0", ...).
std::vector<std::string> FoxFrames(const std::string& library);

}  // namespace ArtGen
