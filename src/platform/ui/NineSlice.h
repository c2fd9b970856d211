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
#include <array>
#include <cstddef>

#include "platform/engine/Math.h"
#include "platform/ui/Sprite.h"

namespace Engine {

struct SlicePiece {
    Rect source;  // texture pixels, from the top-left
    Rect screen;
};

// At most nine pieces, held in place (a sliced image is drawn every frame).
struct SlicePieces {
    std::array<SlicePiece, 9> pieces{};
    std::size_t count = 0;
    std::size_t size() const { return count; }
    const SlicePiece& operator[](std::size_t i) const { return pieces[i]; }
    const SlicePiece* begin() const { return pieces.data(); }
    const SlicePiece* end() const { return pieces.data() + count; }
};

// `pixelScale` is screen pixels per sprite pixel for the borders.
SlicePieces NineSlicePieces(const Rect& spriteRect, const SpriteBorder& border, const Rect& screen, float pixelScale,
                            bool fillCenter = true);

}  // namespace Engine
