/*
 * Builds sprites from a texture and a pixel rectangle, Whole supplying the rectangle that covers
 * the full texture.
 */
#include "platform/ui/Sprite.h"

namespace Engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit,
                                       SpriteBorder border, std::string name) {
    auto s = std::make_shared<Sprite>();
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    s->pivot_ = pivot;
    // World size divides by this, so zero and negative values become 100.
    s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    s->border_ = border;
    s->name_ = std::move(name);
    return s;
}

std::shared_ptr<Sprite> Sprite::Whole(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
    if (!texture) return nullptr;
    Rect r{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    // Read before the call below, which moves the texture pointer away.
    std::string name = texture->Name();
    return Create(std::move(texture), r, {0.5f, 0.5f}, pixelsPerUnit, {}, std::move(name));
}

}  // namespace Engine
