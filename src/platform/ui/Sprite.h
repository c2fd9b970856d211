#pragma once
// A rectangle of a texture drawn as one picture: a whole PNG, or one frame of an atlas.
//
// `rect` is in texture pixels from the texture's top-left corner. `pivot` is the picture's
// origin as fractions with y up: (0.5, 0.5) the centre, (0.5, 0) the bottom middle (a standing
// character). `pixelsPerUnit` sets its world size; `border` its nine-slice edges in pixels.
#include <memory>
#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Texture.h"

namespace Engine {

struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    constexpr bool operator==(const SpriteBorder&) const = default;
};

class Sprite : public Object {
public:
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100, SpriteBorder border = {}, std::string name = {});
    // The whole texture, pivot in the centre.
    static std::shared_ptr<Sprite> Whole(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100);

    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    const Rect& TextureRect() const { return rect_; }
    Vec2 Pivot() const { return pivot_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    const SpriteBorder& Border() const { return border_; }
    const std::string& Name() const { return name_; }
    Vec2 Size() const { return {rect_.w, rect_.h}; }
    Vec2 WorldSize() const { return Size() / (pixelsPerUnit_ > 0 ? pixelsPerUnit_ : 100); }

    // The stand-in for missing art.
    bool IsPlaceholder() const { return placeholder_; }
    void MarkPlaceholder() { placeholder_ = true; }
    void Destroy() { MarkDestroyed(); }

private:
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vec2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100;
    SpriteBorder border_;
    std::string name_;
    bool placeholder_ = false;
};

}  // namespace Engine
