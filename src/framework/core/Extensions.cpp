/*
 * Wraps a texture in a sprite of the same size that also carries the texture's name.
 */
#include "framework/core/Extensions.h"

#include "platform/ui/Sprite.h"
#include "platform/ui/Texture.h"

namespace Pebblefen::Framework::Core {

std::shared_ptr<Engine::Sprite> Extensions::ToSprite(const std::shared_ptr<Engine::Texture>& texture) {
    // Checked first because the next line already reads the texture's size.
    if (!texture) return nullptr;
    const Engine::Rect whole{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    return Engine::Sprite::Create(texture, whole, {0.5f, 0.5f}, 100, {}, texture->Name());
}

}  // namespace Pebblefen::Framework::Core
