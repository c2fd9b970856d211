/*
 * Forwards each avatar sprite request unchanged to the atlas loader, so lookup, caching and
 * loading follow the loader's own rules.
 */
#include "social/AtlasAvatarSprites.h"

#include "ui/AtlasAssetLoader.h"

namespace Pebblefen::Social {

bool AtlasAvatarSprites::HasSpriteDefinition(const std::string& name) const {
    return atlases_->HasSpriteDefinition(name);
}

std::shared_ptr<Engine::Sprite> AtlasAvatarSprites::GetCachedSprite(const std::string& name) {
    return atlases_->GetCachedSprite(name);
}

void AtlasAvatarSprites::LoadSpriteAsync(const std::string& name, SpriteCallback onLoaded) {
    // The callback is moved on, so this class keeps no copy and never calls it itself.
    atlases_->LoadSpriteAsync(name, std::move(onLoaded));
}

std::optional<Data::TransformData> AtlasAvatarSprites::GetTransformData(const std::string& name) const {
    return atlases_->GetTransformData(name);
}

}  // namespace Pebblefen::Social
