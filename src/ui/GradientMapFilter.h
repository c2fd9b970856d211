#pragma once
// Recolours a sprite through a three-colour gradient map: each pixel's brightness picks a colour
// on the ramp shadow → midtone → highlight, laid over the pixel as strongly as that colour's
// alpha. The ramp is baked once into 256 texels; the recoloured sprite is made once from the
// sprite's pixels (our renderer draws textures as they are, so the map is applied to a copy of
// the picture rather than by a shader) and drawn in its place.
//
// Template fields: "shadowColor", "midtoneColor", "highlightColor", "spriteRenderer" (the path of
// the object whose sprite is recoloured; its own object when left out).
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/di/Deps.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Engine {
class SpriteLibrary;
class SpriteRenderer;
}  // namespace Engine

namespace Pebblefen::Ui {

class GradientMapFilter final : public Engine::Component {
public:
    static constexpr int RampWidth = 256;
    using Ramp = std::array<Engine::Color, RampWidth>;

    // The ramp's texel i (t = i / 255): shadow to midtone over the first half, midtone to
    // highlight over the second.
    static Engine::Color RampAt(int i, Engine::Color shadow, Engine::Color midtone, Engine::Color highlight);
    // One pixel (0xRRGGBBAA) through the ramp; its own alpha stays.
    static std::uint32_t MapPixel(std::uint32_t rgba, const Ramp& ramp);

    void Construct(Di::Optional<Engine::SpriteLibrary> sprites) { sprites_ = sprites.Shared(); }
    void Awake() override;
    void Start() override { BakeGradient(); }
    // Bakes the ramp and applies it to the sprite.
    void BakeGradient();
    const Ramp& RampTexels() const { return ramp_; }
    // The sprite drawn now (the recoloured copy once applied).
    const std::string& AppliedSprite() const { return applied_; }

    Engine::Color shadowColor{0.05f, 0.08f, 0.35f, 0.6f};
    Engine::Color midtoneColor{0.25f, 0.15f, 0.55f, 0.45f};
    Engine::Color highlightColor{0.5f, 0.75f, 0.95f, 0.25f};
    Engine::Ref<Engine::SpriteRenderer> spriteRenderer;

private:
    std::shared_ptr<Engine::SpriteLibrary> sprites_;
    Ramp ramp_{};
    bool baked_ = false;
    std::string source_, applied_;
};

}  // namespace Pebblefen::Ui
