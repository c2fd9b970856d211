/*
 * Swaps sprite names rather than touching the screen: OnEnable points renderers at grey copies
 * from SpritePixels::MappedCopy and records the original names in swapped_, which OnDisable uses
 * to undo the change.
 */
#include "ui/DesaturatePixelsEffect.h"

#include "platform/di/InjectorRegistry.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/SpriteRenderer.h"
#include "ui/SpritePixels.h"

namespace Pebblefen::Ui {

std::uint32_t DesaturatePixelsEffect::Desaturate(std::uint32_t rgba) {
    const float grey = SpritePixels::Luminance(rgba);
    return SpritePixels::Pack(grey, grey, grey, rgba);
}

void DesaturatePixelsEffect::OnEnable() {
    auto* scene = GetScene();
    if (!scene || !sprites_) return;
    for (auto* renderer : scene->FindObjectsOfType<Engine::SpriteRenderer>(false)) {
        const std::string original = renderer->sprite;
        // A name with the suffix is already grey; copying it again would stack suffixes.
        if (original.empty() || original.ends_with(Suffix)) continue;
        const std::string grey = SpritePixels::MappedCopy(*sprites_, original, Suffix, &Desaturate);
        if (grey.empty()) continue;
        renderer->sprite = grey;
        swapped_.emplace_back(renderer->SelfRef<Engine::SpriteRenderer>(), original);
    }
}

void DesaturatePixelsEffect::OnDisable() {
    // Only a renderer that still exists and still shows our copy is put back; a sprite set
    // meanwhile by other code stays.
    for (auto& [ref, original] : swapped_)
        if (auto* renderer = ref.Get(); renderer && renderer->sprite == original + Suffix) renderer->sprite = original;
    swapped_.clear();
}

PF_INJECTABLE_COMPONENT(DesaturatePixelsEffect, "DesaturatePixelsEffect");

}  // namespace Pebblefen::Ui
