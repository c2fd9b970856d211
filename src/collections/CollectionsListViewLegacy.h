#pragma once
// The older collection list, for a collection without a list template of its own: the same
// page as CollectionsListView, laid out by "Templates/Views/CollectionsListViewLegacy", with
// its differences: the rewards show no collected state, the book has no prestige look, a set
// tile released at the end of a drag is not opened, and the page carries the tutorial's tag.
#include "collections/CollectionsListView.h"

namespace Pebblefen::Collections {

class CollectionsListViewLegacy final : public CollectionsListView {
public:
    using CollectionsListItem = Pebblefen::Collections::CollectionsListItem;

    CollectionsListViewLegacy() { legacy_ = true; }
    void OnEndDrag(Engine::PointerEventData& e) override;
    // The layout's buttons.
    void CloseButton() { Close(); }
};

}  // namespace Pebblefen::Collections
