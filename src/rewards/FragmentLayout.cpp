/*
 * Both layouts try every column count, keep the one that allows the largest scale, cap that scale
 * at 1 and then place the cells symmetrically around the origin. Rows run from top to bottom, so y
 * falls as the row index grows.
 */
#include "rewards/FragmentLayout.h"

#include <algorithm>

namespace Pebblefen::Rewards {

namespace {

// Rounds up, for a non-negative a and a positive b: 7 cells in 3 columns give 9 / 3 = 3 rows.
int CeilDiv(int a, int b) { return (a + b - 1) / b; }

}  // namespace

FragmentLayout::Result FragmentLayout::Grid(int count, Engine::Vec2 cell) {
    Result out;
    if (count <= 0) return out;
    float cw = cell.x * Spacing, ch = cell.y * Spacing;
    int best = 1;
    float bestScale = -1;
    // Ties keep fewer columns.
    for (int c = 1; c <= count; ++c) {
        // The tighter direction decides. For 7 cells of 100 x 100 the pitch is 108: 2, 3 and 4
        // columns give about 2.22, 2.59 and 1.94, so 3 wins.
        const float s = std::min(AreaWidth / (cw * static_cast<float>(c)),
                                 AreaHeight / (ch * static_cast<float>(CeilDiv(count, c))));
        if (s > bestScale) {
            bestScale = s;
            best = c;
        }
    }
    out.Columns = best;
    out.Scale = std::min(bestScale, 1.0f);
    cw *= out.Scale;
    ch *= out.Scale;
    const int lastRow = CeilDiv(count, best) - 1;
    out.Cells.reserve(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        const int row = k / best, col = k % best;
        // A short last row is centred by its own length: with 7 cells in 3 columns it holds 7 - 6
        // = 1, at x = 0.
        const int inRow = row == lastRow ? count - best * lastRow : best;
        out.Cells.push_back({cw * (static_cast<float>(col) - static_cast<float>(inRow - 1) / 2),
                             ch * (static_cast<float>(lastRow) / 2 - static_cast<float>(row))});
    }
    return out;
}

FragmentLayout::Result FragmentLayout::ByPack(const std::vector<int>& packCounts, Engine::Vec2 cell) {
    Result out;
    const int packs = static_cast<int>(packCounts.size());
    if (packs == 0) return out;
    float cw = cell.x * Spacing, ch = cell.y * Spacing;
    const int widest = std::max(0, *std::max_element(packCounts.begin(), packCounts.end()));
    // Every group reserves the widest pack's width plus one cell for the icon, so groups line up
    // even when packs differ.
    const float groupWidth = static_cast<float>(widest + 1);
    int best = 1;
    float bestScale = -1;
    for (int g = 1; g <= packs; ++g) {
        const float width = static_cast<float>(g - 1) * PackLineGap + groupWidth * static_cast<float>(g);
        const float s = std::min(AreaWidth / (cw * width), AreaHeight / (ch * static_cast<float>(CeilDiv(packs, g))));
        if (s > bestScale) {
            bestScale = s;
            best = g;
        }
    }
    out.Columns = best;
    out.Scale = std::min(bestScale, 1.0f);
    cw *= out.Scale;
    ch *= out.Scale;
    const int lastLine = CeilDiv(packs, best) - 1;
    const float a = static_cast<float>(widest);
    for (int p = 0; p < packs; ++p) {
        const int line = p / best, col = p % best;
        const float onLine = static_cast<float>(line == lastLine ? packs - best * lastLine : best);
        // The 1.5 is the icon's cell plus PackLineGap, so they must change together. One group of
        // 3 has its icon at -1.5 pitches and its fragments at -0.5, 0.5 and 1.5.
        const float x =
            cw * (static_cast<float>(col) * (a + 1.5f) + 0.5f - ((onLine - 1) * PackLineGap + onLine * (a + 1)) * 0.5f);
        const float y = ch * (static_cast<float>(lastLine) / 2 - static_cast<float>(line));
        out.Icons.push_back({x, y});
        for (int j = 1; j <= packCounts[static_cast<std::size_t>(p)]; ++j)
            out.Cells.push_back({x + cw * static_cast<float>(j), y});
    }
    return out;
}

// Up to 13 items keep 0.15; 20 items get 0.1. The max avoids dividing by zero.
double FragmentLayout::FlightStagger(int items) { return std::min(0.15, 2.0 / std::max(1, items)); }

}  // namespace Pebblefen::Rewards
