#pragma once
// Connects the game data's item sprites (GameData::GetMergeTileOrPlaceholder, which the reward
// views, the flying sprites and the queue's button ask by item type and level) to the atlas
// loader, while the user interface runs: connected when its container starts, cut when it goes.
#include <memory>

#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"

namespace Pebblefen::Ui {
class AtlasAssetLoader;
class MergeTileSpriteNames;
}  // namespace Pebblefen::Ui
namespace Pebblefen::Data {
class GameData;
}  // namespace Pebblefen::Data

namespace Pebblefen::Rewards {

class ItemSprites final : public Di::IInitializable, public Di::IDisposable {
public:
    // Without an atlas loader (tests without art) nothing is connected.
    using Deps = Di::Deps<Data::GameData, Di::Optional<Ui::AtlasAssetLoader>>;
    ItemSprites(std::shared_ptr<Data::GameData> gameData, Di::Optional<Ui::AtlasAssetLoader> atlases);
    ~ItemSprites() override;

    void Initialize() override;
    void Dispose() override;

private:
    std::shared_ptr<Data::GameData> gameData_;
    std::shared_ptr<Ui::MergeTileSpriteNames> names_;
    bool connected_ = false;
};

}  // namespace Pebblefen::Rewards
