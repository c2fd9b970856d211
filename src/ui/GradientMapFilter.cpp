#include "ui/GradientMapFilter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/di/InjectorRegistry.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Texture.h"

namespace Pebblefen {

namespace {

Engine::Color Lerp(Engine::Color a, Engine::Color b, float k) {
    return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k};
}

std::uint8_t Channel(std::uint32_t rgba, int shift) { return static_cast<std::uint8_t>((rgba >> shift) & 0xFF); }

std::uint32_t Byte(float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

}  // namespace

Engine::Color GradientMapFilter::RampAt(int i, Engine::Color shadow, Engine::Color midtone, Engine::Color highlight) {
    const float t = static_cast<float>(i) / 255.0f;
    if (t < 0.5f) return Lerp(shadow, midtone, std::clamp(2 * t, 0.0f, 1.0f));
    return Lerp(midtone, highlight, std::clamp(2 * (t - 0.5f), 0.0f, 1.0f));
}

std::uint32_t GradientMapFilter::MapPixel(std::uint32_t rgba, const Ramp& ramp) {
    const float r = Channel(rgba, 24) / 255.0f, g = Channel(rgba, 16) / 255.0f, b = Channel(rgba, 8) / 255.0f;
    const float luminance = 0.2126f * r + 0.7152f * g + 0.0722f * b;
    const Engine::Color& mapped = ramp[static_cast<std::size_t>(std::clamp(std::lround(luminance * 255), 0L, 255L))];
    const float k = mapped.a;
    return Byte(r + (mapped.r - r) * k) << 24 | Byte(g + (mapped.g - g) * k) << 16 | Byte(b + (mapped.b - b) * k) << 8 |
           (rgba & 0xFF);
}

void GradientMapFilter::Awake() {
    if (!spriteRenderer)
        if (auto* object = Owner())
            if (auto own = object->GetComponentShared<Engine::SpriteRenderer>())
                spriteRenderer = Engine::Ref<Engine::SpriteRenderer>(own);
    BakeGradient();
}

void GradientMapFilter::BakeGradient() {
    for (int i = 0; i < RampWidth; ++i)
        ramp_[static_cast<std::size_t>(i)] = RampAt(i, shadowColor, midtoneColor, highlightColor);
    baked_ = true;
    auto* renderer = spriteRenderer.Get();
    if (!renderer || !sprites_) return;  // nothing to recolour: the sprite stays as it is
    if (source_.empty() || renderer->sprite != applied_) source_ = renderer->sprite;
    auto sprite = source_.empty() ? nullptr : sprites_->Get(source_);
    if (!sprite || !sprite->GetTexture()) return;
    const auto& rect = sprite->TextureRect();
    const int w = static_cast<int>(rect.w), h = static_cast<int>(rect.h);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[static_cast<std::size_t>(y * w + x)] = MapPixel(
                sprite->GetTexture()->PixelAt(static_cast<int>(rect.x) + x, static_cast<int>(rect.y) + y), ramp_);
    applied_ = source_ + "#GradientMap";
    auto texture = Engine::Texture::FromPixels(w, h, pixels, applied_);
    sprites_->Add(applied_, Engine::Sprite::Create(texture, {0, 0, rect.w, rect.h}, sprite->Pivot(),
                                                   sprite->PixelsPerUnit(), sprite->Border(), applied_));
    renderer->sprite = applied_;
}

PF_INJECTABLE_COMPONENT(GradientMapFilter, "GradientMapFilter",
                        .Field("shadowColor", &GradientMapFilter::shadowColor)
                            .Field("midtoneColor", &GradientMapFilter::midtoneColor)
                            .Field("highlightColor", &GradientMapFilter::highlightColor)
                            .Field("spriteRenderer", &GradientMapFilter::spriteRenderer));

}  // namespace Pebblefen
