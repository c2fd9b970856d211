/*
 * Cuts source and destination at four x and four y positions each and pairs the resulting cells
 * row by row. Empty pieces are left out, so a piece's index does not tell its place in the grid.
 */
#include "platform/ui/NineSlice.h"

namespace Engine {

SlicePieces NineSlicePieces(const Rect& src, const SpriteBorder& b, const Rect& dst, float pixelScale,
                            bool fillCenter) {
    // Screen widths of the borders, shrunk to fit.
    float l = b.left * pixelScale, r = b.right * pixelScale, t = b.top * pixelScale, bo = b.bottom * pixelScale;
    // Two 30-pixel borders in a width of 40 get k = 40 / 60 and become 20 each, leaving no middle.
    // Width and height shrink independently.
    if (l + r > dst.w && l + r > 0) {
        float k = dst.w / (l + r);
        l *= k;
        r *= k;
    }
    if (t + bo > dst.h && t + bo > 0) {
        float k = dst.h / (t + bo);
        t *= k;
        bo *= k;
    }
    // Source cuts use the unscaled borders; only the destination cuts use the scaled and shrunk
    // ones.
    const float sx[4] = {src.x, src.x + b.left, src.x + src.w - b.right, src.x + src.w};
    const float sy[4] = {src.y, src.y + b.top, src.y + src.h - b.bottom, src.y + src.h};
    const float dx[4] = {dst.x, dst.x + l, dst.x + dst.w - r, dst.x + dst.w};
    const float dy[4] = {dst.y, dst.y + t, dst.y + dst.h - bo, dst.y + dst.h};
    SlicePieces out;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter) continue;
            Rect s{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            Rect d{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            if (s.w <= 0 || s.h <= 0 || d.w <= 0 || d.h <= 0) continue;
            out.pieces[out.count++] = {s, d};
        }
    return out;
}

}  // namespace Engine
