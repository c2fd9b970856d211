#pragma once
// Splits a bordered sprite into nine pieces: corners keep their size, edges stretch along one
// axis and the centre along both. Borders that do not fit the destination shrink evenly.
//
//   +---+-------+---+
//   | 1 |   2   | 3 |   top border
//   +---+-------+---+
//   | 4 |   5   | 6 |
//   +---+-------+---+
//   | 7 |   8   | 9 |   bottom border
//   +---+-------+---+
#include <vector>

#include "platform/engine/Math.h"
#include "platform/ui/Sprite.h"

namespace Engine {

struct SlicePiece {
    Rect source;  // texture pixels, from the top-left
    Rect screen;
};

// `pixelScale` is screen pixels per sprite pixel for the borders.
std::vector<SlicePiece> NineSlicePieces(const Rect& spriteRect, const SpriteBorder& border, const Rect& screen,
                                        float pixelScale, bool fillCenter = true);

}  // namespace Engine
