#pragma once
// Draws the object's text on the sorting layer LayerName at OrderInLayer: the object's canvas
// takes them (overriding its parent's sorting).
// Template fields: "LayerName", "OrderInLayer".
#include <string>
#include "platform/engine/Component.h"

namespace Pebblefen::Ui {

class SpriteText final : public Engine::Component {
public:
    void Start() override { Apply(); }
    void Apply();
    std::string LayerName;
    int OrderInLayer = 0;
};

}  // namespace Pebblefen::Ui
