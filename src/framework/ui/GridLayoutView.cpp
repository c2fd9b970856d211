/*
 * Sizes a grid list's frame to its entries and passes cell settings on to the grid layout group
 * that places them. Initialize keeps the frame given by the template and sets up the group; the
 * setters store a value, hand it to the group and, for spacing and cell size, call LayoutChanged.
 * LayoutChanged computes the frame afresh from the kept one and writes it to the owner's
 * transform.
 */
#include "framework/ui/GridLayoutView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "framework/ui/RequiredViewField.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/GridLayoutGroup.h"

namespace Pebblefen::Framework::Ui {

namespace {
// The spellings SetChildAlignment knows, compared exactly, case included.
constexpr std::pair<const char*, Engine::TextAnchor> kAnchors[] = {
    {"UpperLeft", Engine::TextAnchor::UpperLeft},       {"UpperCenter", Engine::TextAnchor::UpperCenter},
    {"UpperRight", Engine::TextAnchor::UpperRight},     {"MiddleLeft", Engine::TextAnchor::MiddleLeft},
    {"MiddleCenter", Engine::TextAnchor::MiddleCenter}, {"MiddleRight", Engine::TextAnchor::MiddleRight},
    {"LowerLeft", Engine::TextAnchor::LowerLeft},       {"LowerCenter", Engine::TextAnchor::LowerCenter},
    {"LowerRight", Engine::TextAnchor::LowerRight},
};
}  // namespace

// A given width yields the height, and that height then yields the width again. With width 320,
// cells of 100, spacing 5 and 7 entries, the step is 105: 3 columns fit, so 3 rows make a height
// of 315, and 3 rows need 3 columns, which makes the width 315. A side too small for one step
// becomes one cell. With no entries the height comes out as 0, so the second part sets it to
// cell.y.
GridLayoutView::Frame GridLayoutView::ResizeToEntries(Frame frame, Engine::Vec2 cell, Engine::Vec2 spacing, int n) {
    const float stepX = cell.x + spacing.x;
    const float stepY = cell.y + spacing.y;
    if (frame.width) {
        int columns = stepX > 0 ? static_cast<int>(std::floor(*frame.width / stepX)) : 0;
        if (columns != 0)
            frame.height = static_cast<float>((n + columns - 1) / columns) * stepY;
        else
            frame.width = cell.x;
    }
    if (frame.height) {
        int rows = stepY > 0 ? static_cast<int>(std::floor(*frame.height / stepY)) : 0;
        if (rows != 0)
            frame.width = static_cast<float>(std::max(1, (n + rows - 1) / rows)) * stepX;
        else
            frame.height = cell.y;
    }
    return frame;
}

// Looks at the group named in the template, then on the content object, then on the layout's own
// object; null when none has one.
Engine::GridLayoutGroup* GridLayoutView::Grid() {
    if (auto* grid = GridLayoutGroup.Get()) return grid;
    if (auto* content = Content.Get())
        if (auto* grid = content->GetComponent<Engine::GridLayoutGroup>()) return grid;
    return GetComponent<Engine::GridLayoutGroup>();
}

void GridLayoutView::Initialize() {
    RequiredViewField::Check(*this, "CellSize", CellSize.has_value());
    // Copied before anything is laid out, because LayoutChanged overwrites Width and Height with
    // its results.
    markupFrame_ = {Width, Height};
    DynamicLayoutView<GridLayoutView>::Initialize();
    auto* grid = Grid();
    if (!grid) return;
    // Columns win when both are set; with neither above zero the group keeps its own constraint.
    if (Columns > 0) {
        grid->constraint = Engine::GridConstraint::FixedColumnCount;
        grid->constraintCount = Columns;
    } else if (Rows > 0) {
        grid->constraint = Engine::GridConstraint::FixedRowCount;
        grid->constraintCount = Rows;
    }
    grid->cellSize = *CellSize;
    grid->childAlignment = Engine::TextAnchor::UpperCenter;
}

void GridLayoutView::SetSpacing(Engine::Vec2 spacing) {
    // Stored before LayoutChanged, which reads the field for the new frame size.
    Spacing = spacing;
    if (auto* grid = Grid()) grid->spacing = Spacing;
    LayoutChanged();
}

void GridLayoutView::SetCellSize(Engine::Vec2 cellSize) {
    CellSize = cellSize;
    if (auto* grid = Grid()) grid->cellSize = cellSize;
    LayoutChanged();
}

void GridLayoutView::SetChildAlignment(const std::string& alignment) {
    ChildAlignment = alignment;
    // An unknown name is stored but leaves the group's alignment as it was.
    for (auto& [name, anchor] : kAnchors)
        if (alignment == name)
            if (auto* grid = Grid()) grid->childAlignment = anchor;
}

// Sizes written here are the frame's own; nothing is told about them.
void GridLayoutView::LayoutChanged() {
    auto* owner = Owner();
    if (!owner) return;
    if (ResizeToContent && CellSize) {
        // Starts from the template's frame each time; starting from Width and Height would feed
        // one result into the next, and the frame could not grow back as entries are added.
        auto frame = ResizeToEntries(markupFrame_, *CellSize, Spacing, EntryCount());
        Width = frame.width;
        Height = frame.height;
    }
    auto& t = owner->GetTransform();
    // Only a side that has a value is written; the other keeps the transform's size.
    if (Width || Height) t.isRect = true;
    if (Width) t.sizeDelta.x = *Width;
    if (Height) t.sizeDelta.y = *Height;
}

namespace {
bool RegisterGrid() {
    auto b = Engine::ComponentRegistry::Global().Register<GridLayoutView>("GridLayoutView");
    DynamicLayoutViewBase::AddFields(b);
    // CellSize is an optional, so the vector is read into a local and then assigned, which also
    // marks it as set for the check in Initialize.
    b.Custom("CellSize", [](GridLayoutView& g, const Engine::Value& v, Engine::BuildContext& ctx) {
        Engine::Vec2 size;
        Engine::FieldReader<Engine::Vec2>::Read(v, ctx, "CellSize", size);
        g.CellSize = size;
    });
    b.Field("Spacing", &GridLayoutView::Spacing);
    b.Field("ChildAlignment", &GridLayoutView::ChildAlignment);
    b.Field("Columns", &GridLayoutView::Columns);
    b.Field("Rows", &GridLayoutView::Rows);
    b.Field("GridLayoutGroup", &GridLayoutView::GridLayoutGroup);
    return b.Done();
}
[[maybe_unused]] const bool gridRegistered = RegisterGrid();
}  // namespace
PF_INJECTABLE(GridLayoutView);

}  // namespace Pebblefen::Framework::Ui
