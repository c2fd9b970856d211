/*
 * Lays children out in equal cells and reports the size such a block wants. Both Arrange and
 * PreferredSize get their column and row counts from Grid, so a change there moves the cells and
 * the reported size together. Arrange then narrows the counts to the cells really filled, aligns
 * that block inside the padding and places each child by its index. A static initialiser at the
 * end registers the component and its fields.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <cmath>

#include "platform/ui/EnumField.h"

namespace Engine {

std::pair<int, int> GridLayoutGroup::Grid(std::size_t count, float width) const {
    int n = static_cast<int>(count);
    if (n == 0) return {0, 0};
    int cols = 1;
    // A count of zero or less from a scene file would divide by zero below.
    int fixed = std::max(1, constraintCount);
    switch (constraint) {
        case GridConstraint::FixedColumnCount: cols = fixed; break;
        // Rounds up so that no child is left over: 7 children in 3 rows need (7 + 2) / 3 = 3
        // columns.
        case GridConstraint::FixedRowCount: cols = (n + fixed - 1) / fixed; break;
        case GridConstraint::Flexible: {
            float inner = width - padding.left - padding.right;
            float step = cellSize.x + spacing.x;
            // The last column has no gap after it, so one spacing is added before dividing: width
            // 320 with cells of 100 and gaps of 10 gives 330 / 110 = 3 columns. The small extra
            // keeps a rounding error from losing a column that fits exactly.
            cols = step > 0 ? static_cast<int>(std::floor((inner + spacing.x + 0.001f) / step)) : n;
            // At least one column even when the group is narrower than a cell, and never more than
            // there are children.
            cols = std::clamp(cols, 1, n);
            break;
        }
    }
    int rows = constraint == GridConstraint::FixedRowCount ? fixed : (n + cols - 1) / cols;
    return {cols, rows};
}

void GridLayoutGroup::Arrange(GameObject& self, Vec2 size) {
    auto kids = LayoutChildren(self);
    auto [cols, rows] = Grid(kids.size(), size.x);
    if (cols == 0) return;
    // Filled columns and rows of the block actually used.
    int n = static_cast<int>(kids.size());
    // Filling by columns can leave whole columns empty: 4 children with 3 fixed columns make 2
    // rows, so only 2 columns are used and aligned.
    int usedCols = startAxis == GridAxis::Horizontal ? std::min(cols, n) : (n + rows - 1) / rows;
    int usedRows = startAxis == GridAxis::Horizontal ? (n + cols - 1) / cols : std::min(rows, n);
    float blockW = usedCols * cellSize.x + (usedCols - 1) * spacing.x;
    float blockH = usedRows * cellSize.y + (usedRows - 1) * spacing.y;
    Vec2 align = AnchorFractions(childAlignment);
    // The free space is negative when the block is larger than the group; the alignment then
    // decides which side overflows.
    float x0 = padding.left + (size.x - padding.left - padding.right - blockW) * align.x;
    float y0 = padding.top + (size.y - padding.top - padding.bottom - blockH) * align.y;
    for (int i = 0; i < n; ++i) {
        int col = startAxis == GridAxis::Horizontal ? i % cols : i / rows;
        int row = startAxis == GridAxis::Horizontal ? i / cols : i % rows;
        Place(*kids[i], x0 + col * (cellSize.x + spacing.x), y0 + row * (cellSize.y + spacing.y), cellSize.x,
              cellSize.y);
    }
}

Vec2 GridLayoutGroup::PreferredSize(const GameObject& self, Vec2 currentSize) const {
    auto kids = LayoutChildren(self);
    auto [cols, rows] = Grid(kids.size(), currentSize.x);
    if (startAxis == GridAxis::Vertical && rows > 0) cols = (static_cast<int>(kids.size()) + rows - 1) / rows;
    // Without the zero check an empty group would subtract one spacing; it wants just its padding.
    float w = cols > 0 ? cols * cellSize.x + (cols - 1) * spacing.x : 0;
    float h = rows > 0 ? rows * cellSize.y + (rows - 1) * spacing.y : 0;
    return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

namespace {
[[maybe_unused]] const bool registered = [] {
    auto b = ComponentRegistry::Global().Register<GridLayoutGroup>("GridLayoutGroup");
    LayoutGroup::AddFields(b);
    b.Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Custom("startAxis",
                [](GridLayoutGroup& g, const Value& v, BuildContext&) {
                    g.startAxis = ReadEnum<GridAxis>(
                        v, "startAxis", {{"Horizontal", GridAxis::Horizontal}, {"Vertical", GridAxis::Vertical}});
                })
        .Custom("constraint",
                [](GridLayoutGroup& g, const Value& v, BuildContext&) {
                    g.constraint = ReadEnum<GridConstraint>(v, "constraint",
                                                            {{"Flexible", GridConstraint::Flexible},
                                                             {"FixedColumnCount", GridConstraint::FixedColumnCount},
                                                             {"FixedRowCount", GridConstraint::FixedRowCount}});
                })
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
    return true;
}();
}  // namespace

}  // namespace Engine
