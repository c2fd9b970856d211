/*
 * Adapts the atlas loader to the sprite interface the avatar code works with, so that code needs
 * no knowledge of atlases. Its only state is the loader, which it shares with other holders.
 */
#pragma once
// The avatar's layer sprites from the game's sprite-atlas loader.
#include <memory>

#include "platform/di/Deps.h"
#include "social/IAvatarSprites.h"

namespace Pebblefen::Ui {
class AtlasAssetLoader;
}

namespace Pebblefen::Social {

class AtlasAvatarSprites final : public IAvatarSprites {
public:
    using Interfaces = Di::Interfaces<IAvatarSprites>;
    using Deps = Di::Deps<Ui::AtlasAssetLoader>;
    explicit AtlasAvatarSprites(std::shared_ptr<Ui::AtlasAssetLoader> atlases) : atlases_(std::move(atlases)) {}

    bool HasSpriteDefinition(const std::string& name) const override;
    std::shared_ptr<Engine::Sprite> GetCachedSprite(const std::string& name) override;
    void LoadSpriteAsync(const std::string& name, SpriteCallback onLoaded) override;
    std::optional<Data::TransformData> GetTransformData(const std::string& name) const override;

private:
    // Must not be null: the methods use it without a check. Shared ownership keeps the loader
    // alive as long as this object.
    std::shared_ptr<Ui::AtlasAssetLoader> atlases_;
};

}  // namespace Pebblefen::Social
