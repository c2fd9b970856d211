#pragma once
// Where the avatar's portrait gets its layer sprites: whether a sprite exists, its cached copy,
// an asynchronous load, and where the layer sits on a full-size portrait. The game's answer is
// the sprite-atlas loader (AtlasAvatarSprites).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/CosmeticsData.h"

namespace Engine {
class Sprite;
}

namespace Pebblefen::Social {

class IAvatarSprites {
public:
    using SpriteCallback = std::function<void(std::shared_ptr<Engine::Sprite>)>;
    virtual ~IAvatarSprites() = default;
    virtual bool HasSpriteDefinition(const std::string& name) const = 0;
    virtual std::shared_ptr<Engine::Sprite> GetCachedSprite(const std::string& name) = 0;
    // Answers at once from the cache, else once loaded; null when the sprite cannot be had.
    virtual void LoadSpriteAsync(const std::string& name, SpriteCallback onLoaded) = 0;
    virtual std::optional<Data::TransformData> GetTransformData(const std::string& name) const = 0;
};

}  // namespace Pebblefen::Social
