#pragma once
// What the decoration editor's parts hand each other: the placer's modes, the actions of the
// editor's buttons, and the record a mode's step returns to the placer (the mode it wants next,
// the decoration in hand, its cell, and whether it was picked up from the island).
#include "platform/ui/TileGrid.h"

namespace Pebblefen::Data {
class DecorationCatalog;
struct DecorationData;
}  // namespace Pebblefen::Data

namespace Pebblefen::World {

enum class PlacementMode { None = 0, Add = 1, Edit = 2, View = 3 };
enum class DecorationAction { None = 0, Build = 1, Cancel = 2, Rotate = 3 };

struct DecorationEditorState {
    PlacementMode Mode = PlacementMode::None;
    const Data::DecorationData* CurrentDecoration = nullptr;
    Engine::Cell CurrentGridSpace{0, 0};
    bool IsEdit = false;
};

// A button of the editor panel or the decoration view; the active mode acts on the last one
// before its next step.
struct DecorationSignal {
    DecorationAction Action = DecorationAction::None;
};

// Whether the island has at least one saved decoration (the decoration view's Edit button).
struct EditButtonSignal {
    bool IsEditEnabled = false;
};

// The owned decorations changed: the decoration view rebuilds its list.
struct RefreshCategorySignal {};

}  // namespace Pebblefen::World
