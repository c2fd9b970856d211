#pragma once
// Children in cells of one size, filled row by row (startAxis Horizontal) or column by column.
// The number of columns follows the width (Flexible) or is fixed; a fixed row count sets the
// columns from the number of children. The whole block is placed by childAlignment.
#include "platform/ui/LayoutGroup.h"

namespace Engine {

enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup : public LayoutGroup {
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing;
    GridAxis startAxis = GridAxis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    void Arrange(GameObject& self, Vec2 size) override;
    Vec2 PreferredSize(const GameObject& self, Vec2 currentSize) const override;

    // Columns and rows for `count` children in a group `width` wide.
    std::pair<int, int> Grid(std::size_t count, float width) const;
};

}  // namespace Engine
