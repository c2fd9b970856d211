/*
 * Keeps the last sprite, mask and colours so that the image can be painted again: SetSprite stores
 * them, OnEnable reuses them, and both go through Apply, which picks the painted picture or the
 * plain sprite.
 */
#include "social/TintMask.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "ui/ICosmeticTintMask.h"

namespace Pebblefen::Social {

void TintMask::InitializeMaterial() {
    if (!image_) image_ = GetComponent<Engine::Image>();
}

void TintMask::SetSprite(std::shared_ptr<Engine::Sprite> sprite, std::shared_ptr<Engine::Sprite> mask,
                         Engine::Color tintColor, Engine::Color skinColor) {
    InitializeMaterial();
    sprite_ = std::move(sprite);
    mask_ = std::move(mask);
    tint_ = tintColor;
    skin_ = skinColor;
    Apply();
}

void TintMask::OnEnable() {
    InitializeMaterial();
    if (sprite_) Apply();
}

void TintMask::Apply() {
    // Cleared first, so neither early way out leaves an older true behind.
    drawn_ = false;
    if (!image_) return;
    if (!sprite_ || !mask_ || !sprite_->GetTexture() || !mask_->GetTexture() || !Material) {
        image_->SetSprite(sprite_);
        return;
    }
    image_->SetSprite(Material->Tinted(sprite_, mask_, tint_, skin_));
    // The colours are already in the picture.
    image_->color = Engine::Color::White();
    drawn_ = true;
}

}  // namespace Pebblefen::Social
