#pragma once
// A list layout in grid cells. Columns (or, without them, Rows) fix the grid's shape; with
// ResizeToContent the frame grows to hold its entries: a frame whose width is set gets the
// height of its rows, one whose height is set gets the width of its columns.
//
//   width 330, cells 100, spacing 10, 7 entries -> 3 columns, height 3 x 110 = 330
//
// Template fields: the list's, "CellSize" (required), "Spacing", "ChildAlignment" (a text
// anchor name such as UpperCenter), "Columns", "Rows", "GridLayoutGroup" (path; default the
// grid on the content).
#include <optional>
#include <string>

#include "framework/ui/DynamicLayoutView.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Engine {
class GridLayoutGroup;
}

namespace Pebblefen::Framework::Ui {

class GridLayoutView final : public DynamicLayoutView<GridLayoutView> {
public:
    struct Frame {
        std::optional<float> width;
        std::optional<float> height;
        constexpr bool operator==(const Frame&) const = default;
    };
    // The frame that holds `entries` cells.
    static Frame ResizeToEntries(Frame frame, Engine::Vec2 cellSize, Engine::Vec2 spacing, int entries);

    void SetSpacing(Engine::Vec2 spacing);
    void SetCellSize(Engine::Vec2 cellSize);
    // Keeps the current alignment when the text names no anchor.
    void SetChildAlignment(const std::string& alignment);

    std::optional<Engine::Vec2> CellSize;
    Engine::Vec2 Spacing;
    std::string ChildAlignment;
    int Columns = 0;
    int Rows = 0;
    Engine::Ref<Engine::GridLayoutGroup> GridLayoutGroup;

protected:
    void Initialize() override;
    void LayoutChanged() override;

private:
    Engine::GridLayoutGroup* Grid();

    // The sizes the markup set: the grid always grows from these, so a frame never drifts
    // from one list to the next.
    Frame markupFrame_;
};

}  // namespace Pebblefen::Framework::Ui
