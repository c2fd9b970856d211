/*
 * Creates one tile per tap from the row's fixed values, after a full-board test that ends the call
 * early.
 */
#include "debug/items/BaseDebugSpawnTile.h"

#include "debug/items/DebugBoardTiles.h"
#include "platform/base/Log.h"
#include "rewards/IRewardBoard.h"

namespace Pebblefen::Debug {

void BaseDebugSpawnTile::Invoke() {
    if (board_->IsFull()) {
        Engine::Log::Info("Grid full");
        return;
    }
    CreateSingleTile(*board_, values_.Type, values_.Level);
}

}  // namespace Pebblefen::Debug
