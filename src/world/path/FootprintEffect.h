#pragma once
// One footprint of a trail across the island: a sprite the path renderer places, colours, scales
// and turns. Pooled (30, template "Templates/Effects/FootprintEffect") under "Footprints"; every
// spawn starts it opaque white.
#include <string>
#include <vector>

#include "platform/di/MemoryPool.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Engine {
class SpriteRenderer;
}

namespace Pebblefen::World {

class FootprintEffect : public Engine::Component {
public:
    using Pool = Di::MemoryPool<FootprintEffect>;
    static constexpr const char* Template = "Templates/Effects/FootprintEffect";
    static constexpr std::size_t InitialSize = 30;

    Engine::Ref<Engine::SpriteRenderer> spriteRenderer;  // found on the object when not set
    std::vector<std::string> Sprites;                    // content addresses

    void SetColor(Engine::Color color);
    // Degrees about the view axis.
    void SetRotation(float degrees);
    // Shows Sprites[index]; an index past the list changes nothing.
    void SetSprite(std::size_t index);
    // Opaque white.
    void Init();

    void OnSpawned() { Init(); }

private:
    Engine::SpriteRenderer* Renderer();
};

}  // namespace Pebblefen::World
