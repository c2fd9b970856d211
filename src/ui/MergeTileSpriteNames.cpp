/*
 * Translates between sprites and their item keys: the atlas loader deals in sprites, while the
 * callers here get only text.
 */
#include "ui/MergeTileSpriteNames.h"

namespace Pebblefen::Ui {

std::string MergeTileSpriteNames::GetCachedMergeTile(Data::TileType type, int level) const {
    return atlases_->GetCachedMergeTile(type, level) ? AtlasAssetLoader::GetMergeTileKey(type, level) : std::string();
}

void MergeTileSpriteNames::LoadMergeTileSpriteAsync(Data::TileType type, int level,
                                                    std::function<void(const std::string&)> onLoaded) {
    // The callback owns copies of the key and of onLoaded and does not capture this object, so it
    // can run after this call has returned.
    std::string key = AtlasAssetLoader::GetMergeTileKey(type, level);
    atlases_->LoadMergeTileSpriteAsync(type, level,
                                       [key, onLoaded = std::move(onLoaded)](std::shared_ptr<Engine::Sprite> sprite) {
                                           if (onLoaded) onLoaded(sprite ? key : std::string());
                                       });
}

}  // namespace Pebblefen::Ui
