#pragma once
// Named sets of sprites a renderer swaps between: the sprite renderer on its object shows
// "<atlas>/<library>_<label>" ("Atlas/Fox/Gardener_Down_Walk2"). Changing the library swaps
// every picture of the set at once (a costume); changing the label picks one of the set (a
// facing, a step of a walk). Nothing happens per frame: a change sets the renderer's sprite.
#include <string>

#include "platform/engine/Component.h"

namespace Engine {

class SpriteSet : public Component {
public:
    std::string atlas;
    std::string library = "Default";
    std::string label;

    void SetLibrary(const std::string& name);
    void SetLabel(const std::string& name);
    // The content address the renderer shows.
    std::string Address() const { return atlas + "/" + library + "_" + label; }
    void Start() override { Apply(); }

private:
    void Apply();
};

}  // namespace Engine
