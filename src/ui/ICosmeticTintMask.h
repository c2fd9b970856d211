#pragma once
// Draws a cosmetic's layer through its tint mask: a second sprite (the layer's name with
// "_tintmask") marks which pixels take the chosen colour and which keep the skin colour, so one
// sprite can be recoloured without repainting the skin that shows through it. The cosmetic
// event screens ask it for their item icons and the portrait's try-on; the avatar's own screens
// ask it too (the social tint mask paints it).
#include <memory>

#include "platform/engine/Math.h"

namespace Engine {
class Sprite;
}

namespace Pebblefen::Ui {

class ICosmeticTintMask {
public:
    virtual ~ICosmeticTintMask() = default;
    // The layer in `tint` where the mask marks it and in `skin` elsewhere, as a picture of the
    // sprite's size and pivot; the sprite itself without a mask; null without a sprite.
    virtual std::shared_ptr<Engine::Sprite> Tinted(const std::shared_ptr<Engine::Sprite>& sprite,
                                                   const std::shared_ptr<Engine::Sprite>& mask, Engine::Color tint,
                                                   Engine::Color skin) = 0;
};

}  // namespace Pebblefen::Ui
