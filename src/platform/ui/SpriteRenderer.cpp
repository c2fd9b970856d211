/*
 * Registers the sprite renderer and the fields that can be set by name; the override sprite and
 * the property block are not among them and come from code, through their setters.
 */
#include "platform/ui/SpriteRenderer.h"

#include "platform/engine/ComponentRegistry.h"

namespace Engine {

PF_COMPONENT(SpriteRenderer, "SpriteRenderer",
             .Field("sprite", &SpriteRenderer::sprite)
                 .Field("color", &SpriteRenderer::color)
                 .Field("sortingLayerName", &SpriteRenderer::sortingLayerName)
                 .Field("sortingOrder", &SpriteRenderer::sortingOrder)
                 .Field("flipX", &SpriteRenderer::flipX)
                 .Field("flipY", &SpriteRenderer::flipY)
                 .Field("size", &SpriteRenderer::size)
                 .Field("raycastTarget", &SpriteRenderer::raycastTarget)
                 .Field("material", &SpriteRenderer::material));

}  // namespace Engine
