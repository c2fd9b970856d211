#pragma once
// Drives a dissolving sprite: after every frame's updates it writes `Fade` and `Scale` into its
// renderer's material values "_Fade" and "_Scale".
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/MaterialPropertyBlock.h"

namespace Engine {
class SpriteRenderer;
}

namespace Pebblefen::Rewards {

class Dissolve : public Engine::Component {
public:
    static constexpr std::uint32_t FadeId = Engine::MaterialPropertyBlock::PropertyToID("_Fade");
    static constexpr std::uint32_t ScaleId = Engine::MaterialPropertyBlock::PropertyToID("_Scale");

    Engine::Ref<Engine::SpriteRenderer> Renderer;  // its own object's when not set
    float Fade = 0;
    float Scale = 6.5f;

    void LateUpdate() override;
};

}  // namespace Pebblefen::Rewards
