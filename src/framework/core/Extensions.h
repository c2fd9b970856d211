#pragma once
// The framework's small helpers over engine types.
#include <memory>

namespace Engine {
class Sprite;
class Texture;
}  // namespace Engine

namespace Pebblefen::Framework::Core {

class Extensions {
public:
    // A sprite over the whole texture (0, 0, width, height), its pivot in the centre, at the
    // engine's default 100 pixels per unit; null for no texture.
    static std::shared_ptr<Engine::Sprite> ToSprite(const std::shared_ptr<Engine::Texture>& texture);
};

}  // namespace Pebblefen::Framework::Core
