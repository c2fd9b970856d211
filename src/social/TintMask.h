#pragma once
// The companion of a layer image that draws it through a tint mask: the mask (the layer sprite's
// name with "_tintmask") marks the pixels that take the tint; the others keep the skin colour.
// Our renderer has no shaders, so the shared painter (`Material`) composites sprite, mask and
// colours on the CPU into a kept picture, and the image shows that picture in white. Without a
// mask, or without either picture, the image shows its sprite untouched and no mask is drawn.
// Added once per image and reused; the last sprite, mask and colours are painted again each
// time the companion is enabled.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {
class Image;
class Sprite;
}  // namespace Engine
namespace Pebblefen::Ui {
class ICosmeticTintMask;
}

namespace Pebblefen::Social {

class TintMask final : public Engine::Component {
public:
    // The painter every tint mask shares (the composited pictures are kept there).
    std::shared_ptr<Ui::ICosmeticTintMask> Material;

    // Finds the image on the same object once; the painter needs no copy of its own.
    void InitializeMaterial();
    void SetSprite(std::shared_ptr<Engine::Sprite> sprite, std::shared_ptr<Engine::Sprite> mask,
                   Engine::Color tintColor, Engine::Color skinColor);

    const std::shared_ptr<Engine::Sprite>& Sprite() const { return sprite_; }
    const std::shared_ptr<Engine::Sprite>& Mask() const { return mask_; }
    Engine::Color TintColor() const { return tint_; }
    Engine::Color SkinColor() const { return skin_; }
    // Whether the image shows a composited picture (both pictures and a painter were there).
    bool MaskDrawn() const { return drawn_; }

    void OnEnable() override;

private:
    void Apply();

    Engine::Image* image_ = nullptr;
    std::shared_ptr<Engine::Sprite> sprite_, mask_;
    Engine::Color tint_ = Engine::Color::White(), skin_ = Engine::Color::White();
    bool drawn_ = false;
};

}  // namespace Pebblefen::Social
