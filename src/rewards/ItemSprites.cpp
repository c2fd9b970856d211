/*
 * Lends the game data a raw pointer to a sprite-name table this object owns, and takes it back
 * before the table is destroyed.
 */
#include "rewards/ItemSprites.h"

#include <utility>

#include "data/GameData.h"
#include "ui/AtlasAssetLoader.h"
#include "ui/MergeTileSpriteNames.h"

namespace Pebblefen::Rewards {

ItemSprites::ItemSprites(std::shared_ptr<Data::GameData> gameData, Di::Optional<Ui::AtlasAssetLoader> atlases)
    : gameData_(std::move(gameData)),
      names_(atlases ? std::make_shared<Ui::MergeTileSpriteNames>(atlases.Shared()) : nullptr) {}

ItemSprites::~ItemSprites() { Dispose(); }

void ItemSprites::Initialize() {
    if (!names_) return;
    gameData_->SetMergeTileSprites(names_.get());
    connected_ = true;
}

void ItemSprites::Dispose() {
    // The exchange turns a second call, such as the destructor's after an earlier Dispose, into a
    // no-op.
    if (!std::exchange(connected_, false)) return;
    gameData_->SetMergeTileSprites(nullptr);
}

}  // namespace Pebblefen::Rewards
