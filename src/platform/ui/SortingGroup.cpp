/*
 * Copies one layer and order over the values of the sprite renderers below its object; a renderer
 * added later keeps its own until Apply runs again.
 */
#include "platform/ui/SortingGroup.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/SpriteRenderer.h"

namespace Engine {

PF_COMPONENT(
    SortingGroup, "SortingGroup",
    .Field("sortingLayerName", &SortingGroup::sortingLayerName).Field("sortingOrder", &SortingGroup::sortingOrder));

void SortingGroup::SetSorting(std::string layerName, int order) {
    sortingLayerName = std::move(layerName);
    sortingOrder = order;
    Apply();
}

void SortingGroup::Apply() {
    // Without an owner the values are just stored, and Start applies them.
    if (!Owner()) return;
    for (auto* renderer : Owner()->GetComponentsInChildren<SpriteRenderer>(true)) {
        renderer->sortingLayerName = sortingLayerName;
        renderer->sortingOrder = sortingOrder;
    }
}

}  // namespace Engine
