#pragma once
// A storage window's request to move a stored tile back onto the board: the item of slot
// `Index`, or (IsProducer) the first retired producer of `Type`. `OnSuccess` runs once the tile
// is on the board; a refused request never runs it. The board's storage command answers it.
#include <functional>
#include <string>

#include "data/TileType.h"
#include "platform/engine/Math.h"

namespace Pebblefen::Producers {

struct StorageRemoveRequest {
    int Index = 0;
    std::string Icon;  // the sprite of the tapped row
    Engine::Vec2 Position;
    std::function<void()> OnSuccess;
    bool IsProducer = false;
    Data::TileType Type = Data::TileType::None;
};
// The two storage windows' requests, as the windows name them (`using RemoveSignal = ...`): the
// current window and the older one. The board's storage command answers both alike.
struct MergeStorageViewRemoveSignal : StorageRemoveRequest {};
struct MergeStorageListViewRemoveSignal : StorageRemoveRequest {};

}  // namespace Pebblefen::Producers
