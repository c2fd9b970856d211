/*
 * Gives a footprint's look to its sprite renderer and its turn to the object's transform. The
 * colour and sprite setters do nothing when no renderer is found.
 */
#include "world/path/FootprintEffect.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/SpriteRenderer.h"

namespace Pebblefen::World {

PF_COMPONENT(FootprintEffect, "FootprintEffect",
             .Field("spriteRenderer", &FootprintEffect::spriteRenderer).Field("Sprites", &FootprintEffect::Sprites));

Engine::SpriteRenderer* FootprintEffect::Renderer() {
    // The lookup is stored in the field, so it runs again only while no renderer is known.
    if (!spriteRenderer && Owner())
        if (auto* found = Owner()->GetComponent<Engine::SpriteRenderer>())
            spriteRenderer = found->SelfRef<Engine::SpriteRenderer>();
    return spriteRenderer.Get();
}

void FootprintEffect::SetColor(Engine::Color color) {
    if (auto* r = Renderer()) r->color = color;
}

void FootprintEffect::SetRotation(float degrees) {
    if (Owner()) Owner()->GetTransform().localRotation = degrees;
}

void FootprintEffect::SetSprite(std::size_t index) {
    if (index >= Sprites.size()) return;
    if (auto* r = Renderer()) r->sprite = Sprites[index];
}

// Only the colour is reset; a reused footprint keeps its earlier scale, rotation and sprite until
// someone sets them.
void FootprintEffect::Init() { SetColor(Engine::Color::White()); }

}  // namespace Pebblefen::World
