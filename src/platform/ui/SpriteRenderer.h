#pragma once
// Draws a sprite in the world at its object's placement, sized by the sprite's pixels per unit.
// World drawing sorts by sorting layer, then order in layer, then height (higher y first, so
// what stands lower on the screen is drawn in front).
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/MaterialPropertyBlock.h"
#include "platform/ui/Sprite.h"

namespace Engine {

class SpriteRenderer : public Component {
public:
    std::string sprite;  // content address
    Color color = Color::White();
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    bool flipX = false, flipY = false;
    // When both are above 0, the sprite is drawn this many local units wide and high instead of
    // its own size (a board cell's art fills its cell whatever the art's resolution).
    Vec2 size{0, 0};
    // Whether the pointer can hit it (below every canvas); the events bubble up its hierarchy.
    bool raycastTarget = false;

    // The material's name (the scene's); what the renderer draws with its properties.
    std::string material;

    void SetSprite(std::shared_ptr<Sprite> s) { override_ = std::move(s); }
    // This renderer's own material values (a copy in, a copy out), as MaterialPropertyBlock.h
    // lists them; null while it has none.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { properties_ = block; }
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = properties_; }
    const MaterialPropertyBlock* Properties() const { return properties_.IsEmpty() ? nullptr : &properties_; }
    const std::shared_ptr<Sprite>& OverrideSprite() const { return override_; }

private:
    std::shared_ptr<Sprite> override_;
    MaterialPropertyBlock properties_;
};

}  // namespace Engine
