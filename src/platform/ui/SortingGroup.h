#pragma once
// Sorts a whole figure as one: every sprite renderer under the group's object takes the group's
// sorting layer and order, at its start and whenever they are set here.
//
//   - {type: SortingGroup, sortingLayerName: Buildings, sortingOrder: 20}
#include <string>

#include "platform/engine/Component.h"

namespace Engine {

class SortingGroup final : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    void Start() override { Apply(); }
    void SetSorting(std::string layerName, int order);
    // Hands the layer and order to the renderers below (inactive ones too).
    void Apply();
};

}  // namespace Engine
