/*
 * Copies the component's two values into a renderer's property block in late update, using the
 * assigned renderer or else the one on its owner.
 */
#include "rewards/Dissolve.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/SpriteRenderer.h"

namespace Pebblefen::Rewards {

PF_COMPONENT(Dissolve, "Dissolve",
             .Field("Renderer", &Dissolve::Renderer).Field("Fade", &Dissolve::Fade).Field("Scale", &Dissolve::Scale));

void Dissolve::LateUpdate() {
    Engine::SpriteRenderer* renderer = Renderer.Get();
    if (!renderer && Owner()) renderer = Owner()->GetComponent<Engine::SpriteRenderer>();
    if (!renderer) return;
    Engine::MaterialPropertyBlock block;
    // Starts from the renderer's current block, so that other values in it go back unchanged.
    renderer->GetPropertyBlock(block);
    block.SetFloat(FadeId, Fade);
    block.SetFloat(ScaleId, Scale);
    renderer->SetPropertyBlock(block);
}

}  // namespace Pebblefen::Rewards
