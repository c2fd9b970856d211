/*
 * Builds an address from atlas, library and label and writes it to the sprite renderer on the same
 * object, at Start and when a setter changes a name.
 */
#include "platform/ui/SpriteSet.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/SpriteRenderer.h"

namespace Engine {

void SpriteSet::SetLibrary(const std::string& name) {
    if (library == name) return;
    library = name;
    Apply();
}

void SpriteSet::SetLabel(const std::string& name) {
    if (label == name) return;
    label = name;
    Apply();
}

void SpriteSet::Apply() {
    auto* o = Owner();
    auto* renderer = o ? o->GetComponent<SpriteRenderer>() : nullptr;
    if (!renderer) return;
    renderer->sprite = Address();
    // Drops a sprite handed over by code, leaving the address to name the picture.
    renderer->SetSprite(nullptr);
}

PF_COMPONENT(
    SpriteSet, "SpriteSet",
    .Field("atlas", &SpriteSet::atlas).Field("library", &SpriteSet::library).Field("label", &SpriteSet::label));

}  // namespace Engine
