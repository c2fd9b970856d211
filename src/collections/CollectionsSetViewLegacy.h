#pragma once
// The older set view, for a collection without a set template of its own: the same page as
// CollectionsSetView, laid out by "Templates/Views/CollectionsSetViewLegacy", with its
// differences: no arrows to the neighbouring sets, rewards without collected state and no
// prestige look. Its pieces are placed by their legacy margin (LegacyOffset).
#include "collections/CollectionsSetView.h"

namespace Pebblefen::Collections {

class CollectionsSetViewLegacy final : public CollectionsSetView {
public:
    CollectionsSetViewLegacy() { legacy_ = true; }
    // The layout's buttons.
    void CloseButton() { CloseSet(); }
};

}  // namespace Pebblefen::Collections
