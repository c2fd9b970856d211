/*
 * Recolours a sprite by brightness. BakeGradient fills the ramp through RampAt, has the pixels of
 * a copy mapped by MapPixel and puts the copy's name on the renderer. It runs from both Awake and
 * Start, so source_ keeps the unmapped sprite and applied_ the last copy, which stops a second
 * bake from mapping an already mapped picture.
 */
#include "ui/GradientMapFilter.h"

#include <algorithm>
#include <cmath>

#include "platform/di/InjectorRegistry.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/SpriteRenderer.h"
#include "ui/SpritePixels.h"

namespace Pebblefen::Ui {

namespace {

Engine::Color Lerp(Engine::Color a, Engine::Color b, float k) {
    return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k};
}

float Channel(std::uint32_t rgba, int shift) { return static_cast<float>((rgba >> shift) & 0xFF) / 255.0f; }

}  // namespace

Engine::Color GradientMapFilter::RampAt(int i, Engine::Color shadow, Engine::Color midtone, Engine::Color highlight) {
    const float t = static_cast<float>(i) / 255.0f;
    // Doubling stretches each half to 0..1: i = 127 gives a factor of about 0.996, just short of
    // the midtone, and i = 128 about 0.004, just past it.
    if (t < 0.5f) return Lerp(shadow, midtone, std::clamp(2 * t, 0.0f, 1.0f));
    return Lerp(midtone, highlight, std::clamp(2 * (t - 0.5f), 0.0f, 1.0f));
}

std::uint32_t GradientMapFilter::MapPixel(std::uint32_t rgba, const Ramp& ramp) {
    const float r = Channel(rgba, 24), g = Channel(rgba, 16), b = Channel(rgba, 8);
    const long texel = std::clamp(std::lround(SpritePixels::Luminance(rgba) * 255), 0L, 255L);
    const Engine::Color& mapped = ramp[static_cast<std::size_t>(texel)];
    const float k = mapped.a;
    // The ramp colour's alpha sets how far a channel moves: 0 leaves it alone, and 0.6 takes a red
    // of 0 towards 0.05 as far as 0.03.
    return SpritePixels::Pack(r + (mapped.r - r) * k, g + (mapped.g - g) * k, b + (mapped.b - b) * k, rgba);
}

void GradientMapFilter::Awake() {
    // A renderer set by the template wins; the object's own is the fallback.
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
    // A sprite other than the last copy was set from elsewhere, so it becomes the new source.
    if (source_.empty() || renderer->sprite != applied_) source_ = renderer->sprite;
    if (source_.empty()) return;
    const std::string copy = SpritePixels::MappedCopy(
        *sprites_, source_, "#GradientMap", [this](std::uint32_t rgba) { return MapPixel(rgba, ramp_); }, true);
    // Without a copy the renderer keeps the sprite it has.
    if (copy.empty()) return;
    applied_ = copy;
    renderer->sprite = applied_;
}

PF_INJECTABLE_COMPONENT(GradientMapFilter, "GradientMapFilter",
                        .Field("shadowColor", &GradientMapFilter::shadowColor)
                            .Field("midtoneColor", &GradientMapFilter::midtoneColor)
                            .Field("highlightColor", &GradientMapFilter::highlightColor)
                            .Field("spriteRenderer", &GradientMapFilter::spriteRenderer));

}  // namespace Pebblefen::Ui
