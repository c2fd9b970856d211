#pragma once
// Item sprites for the game data asset, which names sprites by text: the atlas loader resolves
// them and (with its sprite library) adds each under its item key, which is the name handed on.
#include <functional>
#include <memory>
#include <string>

#include "data/GameData.h"
#include "ui/AtlasAssetLoader.h"

namespace Pebblefen::Ui {

class MergeTileSpriteNames final : public Data::IMergeTileSprites {
public:
    explicit MergeTileSpriteNames(std::shared_ptr<AtlasAssetLoader> atlases) : atlases_(std::move(atlases)) {}

    // The item key when its sprite is cached, else empty.
    std::string GetCachedMergeTile(Data::TileType type, int level) const override;
    // The item key once its sprite has loaded, empty when it could not be.
    void LoadMergeTileSpriteAsync(Data::TileType type, int level,
                                  std::function<void(const std::string&)> onLoaded) override;

private:
    std::shared_ptr<AtlasAssetLoader> atlases_;
};

}  // namespace Pebblefen::Ui
